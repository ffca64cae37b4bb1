// Runs the `findPython` closure of android/app/build.gradle outside Gradle: `project.exec` is
// played by a small stand-in that looks the program up on the PATH this check names
// (-Dcheck.path=DIR[:DIR...]) and runs it, as Gradle's exec does with its own PATH; the closure
// sees the system -Dcheck.os names (the JDK itself keeps its own to start processes). Prints the
// command the closure chose, or the message of the build error it throws.
//   groovy FindPython.groovy BUILD_GRADLE
class GradleException extends RuntimeException {
    GradleException(String message) { super(message) }
}

class ExecResult {
    int exitValue
}

class ExecSpec {
    List<String> command = []
    OutputStream standardOutput = new ByteArrayOutputStream()
    OutputStream errorOutput = new ByteArrayOutputStream()
    boolean ignoreExitValue
    void commandLine(Object... words) { command = words.flatten().collect { it.toString() } }
}

class ProjectStandIn {
    static final String realOs = System.getProperty('os.name')
    List<String> path

    ExecResult exec(Closure configure) {
        ExecSpec spec = new ExecSpec()
        configure.delegate = spec
        configure.resolveStrategy = Closure.DELEGATE_FIRST
        configure()
        String name = spec.command[0]
        File program = name.contains('/') ? new File(name)
                : path.collect { new File(it, name) }.find { it.canExecute() }
        if (program != null && !program.canExecute()) program = null
        if (program == null) throw new IOException("A problem occurred starting process '${spec.command[0]}'")
        String shownOs = System.getProperty('os.name')
        System.setProperty('os.name', realOs)
        Process process
        try {
            process = new ProcessBuilder([program.path] + spec.command.drop(1)).start()
        } finally {
            System.setProperty('os.name', shownOs)
        }
        process.inputStream.transferTo(spec.standardOutput)
        process.errorStream.transferTo(spec.errorOutput)
        int status = process.waitFor()
        if (status != 0 && !spec.ignoreExitValue) throw new RuntimeException("exit value ${status}")
        return new ExecResult(exitValue: status)
    }
}

String gradle = new File(args[0]).text
int start = gradle.indexOf('def findPython = {')
int end = gradle.indexOf('\ndef drawScaledImages')
if (start < 0 || end < start) throw new IllegalStateException("no findPython closure in ${args[0]}")
Binding binding = new Binding(project: new ProjectStandIn(path: System.getProperty('check.path', '').split(':') as List))
Closure findPython = new GroovyShell(this.class.classLoader, binding)
        .evaluate(gradle.substring(start, end) + '\nreturn findPython')
System.setProperty('os.name', System.getProperty('check.os', ProjectStandIn.realOs))
try {
    println "found: ${findPython().join(' ')}"
} catch (GradleException e) {
    println "error: ${e.message}"
}
