// The translation unit that compiles the shared precompiled headers
// (wicker_use_pch in Wicker.cmake); it holds no code of its own.
