package org.tessel.cpp;

/** One static method per signature of the game's call functions; answers come from HostRecord. */
public class Probe {
    public static void v() { HostRecord.call("Probe.v", ""); }
    public static int i() { HostRecord.call("Probe.i", ""); return Integer.parseInt(HostRecord.answerOf("i", "42")); }
    public static float f() { HostRecord.call("Probe.f", ""); return Float.parseFloat(HostRecord.answerOf("f", "0.25")); }
    public static boolean z() { HostRecord.call("Probe.z", ""); return Boolean.parseBoolean(HostRecord.answerOf("z", "true")); }
    public static String s() {
        HostRecord.call("Probe.s", "");
        String answer = HostRecord.answerOf("s", "h\u00e9llo");
        return answer.equals("null") ? null : answer;
    }
    public static void vS(String a) { HostRecord.call("Probe.vS", a); }
    public static void vSI(String a, int b) { HostRecord.call("Probe.vSI", a + " " + b); }
    public static void vSS(String a, String b) { HostRecord.call("Probe.vSS", a + " " + b); }
    public static void vI(int a) { HostRecord.call("Probe.vI", Integer.toString(a)); }
    public static void vII(int a, int b) { HostRecord.call("Probe.vII", a + " " + b); }
    public static void vF(float a) { HostRecord.call("Probe.vF", Float.toString(a)); }
    public static void vFI(float a, int b) { HostRecord.call("Probe.vFI", a + " " + b); }
    public static void vFF(float a, float b) { HostRecord.call("Probe.vFF", a + " " + b); }
}
