// Before the game starts: the save folder read from IndexedDB, the one lock on it that lets a tab write
// there, and the shipped face. A folder that could not be read is never stored over. A second tab of the game finds the lock taken and plays on a copy it never stores.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('tavo-save');
  const read = () => FS.syncfs(true, error => {
    if (error) {
      console.error('tavo: the saved game could not be read from the browser\'s storage: ' + error);
      // What the storage holds is unknown: nothing of this run may replace it.
      Module['folderUnreadable'] = String(error) || 'an unknown error';
    }
    removeRunDependency('tavo-save');
  });
  if (navigator.locks) {
    navigator.locks.request('tavo-save', { ifAvailable: true }, lock => {
      Module['savesHere'] = !!lock;
      read();
      // Held for as long as the page lives.
      return lock ? new Promise(() => {}) : undefined;
    });
  } else {
    Module['savesHere'] = true;
    read();
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  // The texts are drawn once and kept: the shipped face must be there before the first of them.
  if (document.fonts && document.fonts.load) {
    addRunDependency('tavo-font');
    document.fonts.load('20px "TAVO Sans"').catch(() => {}).then(() => removeRunDependency('tavo-font'));
  }

  // Stores the save folder in IndexedDB; a call while a store runs stores again after it.
  let storing = false, again = false;
  Module['stored'] = 0;
  Module['store'] = function store() {
    if (!Module['savesHere'] || Module['folderUnreadable']) return;
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, error => {
      storing = false;
      if (error) console.error('tavo: the game could not be saved in the browser\'s storage: ' + error);
      else Module['stored']++;
      if (again) {
        again = false;
        store();
      }
    });
  };
  document.addEventListener('visibilitychange', () => { if (document.hidden) Module['store'](); });
  window.addEventListener('pagehide', () => Module['store']());
}]);
