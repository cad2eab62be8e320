// Under node (the tests): the game sees the process's environment, as the
// desktop build does (SDL's drivers, XDG folders, MAKEOVER_* settings), and
// its code is read from the file beside this script (node's own fetch()
// would take the path for an address).
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
