package com.brawncity.player;

import android.app.Activity;

/**
 * The game's door into the activity that hosts it, and the activity's door back.
 *
 * <p>The game sends each command by calling the public method of {@link #currentActivity}
 * named after the command, with one String argument. The activity answers with {@link
 * #sendMessage}, from any thread. See hosts/android/README.md.
 */
public final class BrawnPlayer {
    /** The activity that receives the game's commands: set it in onCreate, clear it in onDestroy. */
    public static Activity currentActivity;

    /** The game's host that takes messages; written by the game's native side, 0 when none. */
    private static long nativeHost;

    private BrawnPlayer() {}

    /**
     * Calls the method {@code methodName} of the component on the game object {@code objectName}
     * (the receiver is "ClientIdeMessage") with {@code argument}. Safe from any thread: the game
     * queues the message and delivers it on its main thread at the start of its next frame.
     *
     * @return false when no game is running; the message is dropped
     */
    public static synchronized native boolean sendMessage(
            String objectName, String methodName, String argument);
}
