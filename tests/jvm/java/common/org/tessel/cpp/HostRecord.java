package org.tessel.cpp;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the host doubles were asked and on which thread, how they answer, which of their
 * methods throw, and the host threads they started (billing, ads), for the native tests to
 * read and steer.
 */
public final class HostRecord {
    private static final List<String> calls = new ArrayList<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final List<Thread> threads = new ArrayList<>();

    private HostRecord() {}

    public static synchronized void reset() {
        calls.clear();
        throwing.clear();
        answers.clear();
    }

    /** Every call since the last take, one line each: "AppActivity.buyProduct(pay_gems25) on main". */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** From now on `method` ("AdsController.hasRewardVideoAds") throws after recording its call. */
    public static synchronized void throwFrom(String method) {
        throwing.add(method);
    }

    /** What the doubles answer for `key` (a method's name, "billing", "video"). */
    public static synchronized void answer(String key, String value) {
        answers.put(key, value);
    }

    /** Waits for every host thread started so far. */
    public static void joinHostThreads() throws InterruptedException {
        List<Thread> started;
        synchronized (HostRecord.class) {
            started = new ArrayList<>(threads);
            threads.clear();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }

    /** Confirms `productId` `times` times from a new billing thread, as a late billing does. */
    public static void payOnHostThread(String productId, int times) {
        onHostThread("billing", () -> {
            for (int i = 0; i < times; ++i) {
                AppActivity.onNativePayFinish(productId);
            }
        });
    }

    static void call(String method, String arguments) {
        boolean fails;
        synchronized (HostRecord.class) {
            calls.add(method + "(" + arguments + ") on " + Thread.currentThread().getName());
            fails = throwing.contains(method);
        }
        if (fails) {
            throw new IllegalStateException(method + " broke");
        }
    }

    static synchronized String answerOf(String key, String fallback) {
        return answers.getOrDefault(key, fallback);
    }

    static void onHostThread(String name, Runnable work) {
        Thread thread = new Thread(work, name);
        synchronized (HostRecord.class) {
            threads.add(thread);
        }
        thread.start();
    }
}
