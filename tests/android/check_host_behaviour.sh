#!/usr/bin/env bash
# The Android host's GamePlatform, the APK's own source, run on the JDK against models of the
# Android classes it uses (tests/android/models: SoundPool, MediaPlayer, MediaMetadataRetriever,
# the assets, the clock, the log), under JUnit 4: effects and the pause with a sample still
# loading, effect ids freed as their sounds end, music prepared in the background, and an activity
# destroyed and created again in the same process.
# Usage: check_host_behaviour.sh SOURCE_DIR WORK_DIR
#   JUNIT_CLASSPATH=... names JUnit 4 and Hamcrest (default: Debian's junit4 package).
set -euo pipefail
src=$1 work=$2
junit=${JUNIT_CLASSPATH:-/usr/share/java/junit4.jar:/usr/share/java/hamcrest-core.jar}
for jar in ${junit//:/ }; do
  [ -f "$jar" ] || { echo "FAIL: no $jar (apt-get install junit4, or set JUNIT_CLASSPATH)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
mapfile -t sources < <(find "$src/tests/android/models" "$src/tests/android/host" -name '*.java' | sort)
javac -Xlint:all -Werror -encoding UTF-8 --release 11 -cp "$junit" -d "$work" "${sources[@]}" \
  "$src/android/app/src/main/java/com/lumostudio/coffeeshop/GamePlatform.java"
java -cp "$work:$junit" org.junit.runner.JUnitCore com.lumostudio.coffeeshop.GamePlatformTest
