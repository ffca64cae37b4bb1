// Linked before the module's own code (--pre-js): the data folder /data lives in IndexedDB and is
// read back before the game starts, so the saved runs and high scores are there at launch.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('coffeeshop-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('coffeeshop: the saved data could not be read back: ' + err);
    removeRunDependency('coffeeshop-data');
  });
});
