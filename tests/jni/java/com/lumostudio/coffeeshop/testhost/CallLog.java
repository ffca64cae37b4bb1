package com.lumostudio.coffeeshop.testhost;

import java.util.ArrayList;
import java.util.List;

// Every host method call the test hosts received, in order: method name and argument (null for
// the methods that take none).
public final class CallLog {
    private static final List<String> entries = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String method, String arg) {
        entries.add(method);
        entries.add(arg);
    }

    // The calls so far as name, argument, name, argument, ...; the log starts empty again.
    public static synchronized String[] drain() {
        String[] out = entries.toArray(new String[0]);
        entries.clear();
        return out;
    }
}
