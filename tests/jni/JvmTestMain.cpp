// The program around a test library (RunJvmTests.cpp): its tests and the game are inside it.
extern "C" int coffeeshopRunJvmTests(int argc, char** argv);

int main(int argc, char** argv) {
    return coffeeshopRunJvmTests(argc, argv);
}
