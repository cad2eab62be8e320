// Under node (the tests): the game sees the process's environment, as the
// desktop build does (SDL's drivers, XDG folders, MAKEOVER_* settings), and
// its code is read from the file beside this script (node's own fetch()
// would take the path for an address).
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});

// MAKEOVER_FILE_TRACE=FILE: the web build's packer learns which files each
// scene opens from a demo run: "scene NAME" when a scene is about to be
// built, "file PATH" for every file opened for reading.
(function () {
  var out = process.env.MAKEOVER_FILE_TRACE;
  if (!out) return;
  var fs = require('fs');
  var fd = fs.openSync(out, 'w');
  var openSync = fs.openSync;
  fs.openSync = function (path, flags) {
    if (typeof path === 'string' && (flags === undefined || flags === 'r' || (typeof flags === 'number' && (flags & 3) === 0))) fs.writeSync(fd, 'file ' + path + '\n');
    return openSync.apply(fs, arguments);
  };
  Module['makeoverSceneReady'] = function (name) {
    fs.writeSync(fd, 'scene ' + name + '\n');
    return 1;
  };
})();
