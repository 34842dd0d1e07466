# The JDK of the phone library and its tests: javac, the JNI headers and the VM library, all
# from the one JDK that the javac on the path belongs to (other JDKs may be installed beside
# it). Sets VELLOMAR_JAVAC, VELLOMAR_JAVA_HOME and the JNI results of FindJNI.
find_package(Java 17 REQUIRED COMPONENTS Development)
get_filename_component(VELLOMAR_JAVA_HOME "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(VELLOMAR_JAVA_HOME "${VELLOMAR_JAVA_HOME}" DIRECTORY)  # bin
get_filename_component(VELLOMAR_JAVA_HOME "${VELLOMAR_JAVA_HOME}" DIRECTORY)
set(JAVA_HOME "${VELLOMAR_JAVA_HOME}")
find_package(JNI REQUIRED COMPONENTS JVM)
set(VELLOMAR_JAVAC "${Java_JAVAC_EXECUTABLE}")
