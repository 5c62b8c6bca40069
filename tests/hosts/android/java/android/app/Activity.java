package android.app;

/** Stands in for the platform's Activity on the desktop: the host only needs the type. */
public class Activity {}
