package com.brawncity.test;

import android.app.Activity;
import com.brawncity.player.BrawnPlayer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * A hosting activity for the Android host's tests. It records each command it takes, answers
 * some of them from threads of its own, throws from one and lacks another ("onVibrateLong").
 */
public class TestActivity extends Activity {
    public static final String PRIVACY_TEXT = "隐私政策：我们不收集任何个人信息。Privacy 🎁";

    private final List<byte[]> received = new ArrayList<>();
    private final List<Thread> answering = new ArrayList<>();
    private int accepted;

    /** A new activity, made the player's current one. */
    public static TestActivity install() {
        TestActivity activity = new TestActivity();
        BrawnPlayer.currentActivity = activity;
        return activity;
    }

    public void onReady(String parameter) {
        record("onReady", parameter);
    }

    public void ADShowAlert(String text) {
        record("ADShowAlert", text);
    }

    public void onReqOperate(String kind) {
        record("onReqOperate", kind);
    }

    public void TestADShowNative(String placement) {
        record("TestADShowNative", placement);
    }

    public void TestADShowVideo(String tag) {
        record("TestADShowVideo", tag);
        answerLater("callMsg", "ok");
    }

    public void YinSiZhengCeVal(String parameter) {
        record("YinSiZhengCeVal", parameter);
        answerLater("callYSVal", PRIVACY_TEXT);
    }

    public void onHasShortcutInstalled(String parameter) {
        record("onHasShortcutInstalled", parameter);
        answerLater("callBool", "true");
    }

    public void onLogout(String parameter) {
        record("onLogout", parameter);
        throw new IllegalStateException("logout refused");
    }

    /** Takes an int, so it is no command method. */
    public void onVibrateShort(int milliseconds) {
        record("onVibrateShort", Integer.toString(milliseconds));
    }

    /** The commands taken since the last call, as UTF-8: name, parameter, name, parameter... */
    public synchronized byte[][] takeReceived() {
        byte[][] all = received.toArray(new byte[0][]);
        received.clear();
        return all;
    }

    /** Waits for every answering thread to finish; how many answers the game accepted. */
    public int awaitAnswers() throws InterruptedException {
        for (Thread thread : answering) thread.join();
        answering.clear();
        synchronized (this) {
            int count = accepted;
            accepted = 0;
            return count;
        }
    }

    private synchronized void record(String name, String parameter) {
        received.add(name.getBytes(StandardCharsets.UTF_8));
        received.add(parameter.getBytes(StandardCharsets.UTF_8));
    }

    private void answerLater(String method, String argument) {
        Thread thread = new Thread(() -> {
            boolean taken = BrawnPlayer.sendMessage("ClientIdeMessage", method, argument);
            synchronized (this) {
                if (taken) ++accepted;
            }
        });
        answering.add(thread);
        thread.start();
    }
}
