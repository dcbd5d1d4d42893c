// The page's own texts, where the desktop shows its window system's buttons or has no control of
// the kind. Written in English; the translation files carry them with the editor's own texts
// (the translation update reads this file), and texts.js looks them up there.
// A plain script without imports or exports, so that the translation update can read it.
const QT_TRANSLATE_NOOP = (context, text) => text;

globalThis.varnoltPageTexts = {
  yes: QT_TRANSLATE_NOOP('varnolt::Page', 'Yes'),
  no: QT_TRANSLATE_NOOP('varnolt::Page', 'No'),
  cancel: QT_TRANSLATE_NOOP('varnolt::Page', 'Cancel'),
  ok: QT_TRANSLATE_NOOP('varnolt::Page', 'OK'),
  overwrite: QT_TRANSLATE_NOOP('varnolt::Page', 'Overwrite'),
  saveToLevel: QT_TRANSLATE_NOOP('varnolt::Page', 'Save to Level…'),
  previousMode: QT_TRANSLATE_NOOP('varnolt::Page', 'Previous mode'),
  nextMode: QT_TRANSLATE_NOOP('varnolt::Page', 'Next mode'),
  enter: QT_TRANSLATE_NOOP('varnolt::Page', 'Level dialog'),
  undo: QT_TRANSLATE_NOOP('varnolt::Page', 'Undo'),
  redo: QT_TRANSLATE_NOOP('varnolt::Page', 'Redo'),
  play: QT_TRANSLATE_NOOP('varnolt::Page', 'Play'),
  level: QT_TRANSLATE_NOOP('varnolt::Page', 'Level'),
  importLevelFile: QT_TRANSLATE_NOOP('varnolt::Page', 'Import a level file'),
  exportLevelFile: QT_TRANSLATE_NOOP('varnolt::Page', 'Export the level file'),
  menu: QT_TRANSLATE_NOOP('varnolt::Page', 'Menu'),
  pasteHere: QT_TRANSLATE_NOOP('varnolt::Page', 'Paste the text to paste here.'),
  clipboardRefused: QT_TRANSLATE_NOOP('varnolt::Page', 'Nothing copied: the browser did not let the page use the clipboard.'),
  calibrate: QT_TRANSLATE_NOOP('varnolt::Page', 'Level as held now'),
  sensorRefused: QT_TRANSLATE_NOOP('varnolt::Page', 'The tilt sensor is not available: tilt with the keys or the pointer.'),
  noStorage: QT_TRANSLATE_NOOP('varnolt::Page', 'This browser keeps no levels for this page: changes last only while it is open.'),
  storageFailed: QT_TRANSLATE_NOOP('varnolt::Page', 'The browser could not keep the levels: changes last only while this page is open.'),
};
