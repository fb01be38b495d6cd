// The wasm tests read the environment of the node process, as a native program would
// (SDL_VIDEODRIVER, QUILLON_STORAGE_DIR and the like).
Module['preRun'] = (Module['preRun'] || []).concat([function() {
  for (var name in process.env) ENV[name] = process.env[name];
}]);
// SDL asks the browser for game pads; under node there is no browser and there are none.
if (typeof navigator === 'undefined') {
  globalThis.navigator = { getGamepads: function() { return []; } };
}
// Nor a window or a document, on which SDL listens for input and devices that never come.
function quietTarget() {
  return { addEventListener: function() {}, removeEventListener: function() {},
           querySelector: function() { return null; } };
}
if (typeof window === 'undefined') globalThis.window = quietTarget();
if (typeof document === 'undefined') globalThis.document = quietTarget();
