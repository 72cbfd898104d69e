// Included after the Xlib code of an X11 test: Xlib's macros would collide
// with Qt's and QtTest's names in what follows. No include guard on purpose.
#undef Bool
#undef Status
#undef None
#undef Always
#undef Unsorted
#undef CursorShape
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef FontChange
