// SDL's browser code calls these runtime helpers from its inline JavaScript; emscripten's own SDL port
// would pull them in. lookbook_sdl_needs() is called once at start so that they are linked.
mergeInto(LibraryManager.library, {
  lookbook_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  lookbook_sdl_needs: function () {},
});
