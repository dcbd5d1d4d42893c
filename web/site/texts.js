// The editor's texts in the page's language. The core and the dialogs speak Japanese; the
// English ones, and the Japanese of the desktop's menus, come from the desktop's translation
// files, so both editions say the same.
const translations = { ja: new Map(), en: new Map() };

// The page's own words, where the desktop shows the system's buttons.
const PAGE_TEXTS = {
  ja: { yes: 'はい', no: 'いいえ', cancel: 'キャンセル', ok: 'OK', overwrite: '上書きする', saveToLevel: '別のレベルに保存…',
        previousMode: '前のモード', nextMode: '次のモード',
        enter: 'レベル選択', undo: '元に戻す', redo: 'やり直し', play: 'プレイ', level: 'レベル',
        importLevelFile: 'レベルファイルを読み込む', exportLevelFile: 'レベルファイルを保存', menu: 'メニュー',
        pasteHere: '貼り付けるテキストをここに貼り付けてください。', calibrate: '今の傾きを水平にする',
        sensorRefused: '傾きセンサーが使えません。キーかポインタで傾けてください。',
        noStorage: 'このブラウザにはレベルを保存できません。変更はこのページを開いている間だけ残ります。',
        storageFailed: 'ブラウザにレベルを保存できませんでした。変更はこのページを開いている間だけ残ります。' },
  en: { yes: 'Yes', no: 'No', cancel: 'Cancel', ok: 'OK', overwrite: 'Overwrite', saveToLevel: 'Save to Level…',
        previousMode: 'Previous mode', nextMode: 'Next mode',
        enter: 'Level dialog', undo: 'Undo', redo: 'Redo', play: 'Play', level: 'Level',
        importLevelFile: 'Import a level file', exportLevelFile: 'Export the level file', menu: 'Menu',
        pasteHere: 'Paste the text to paste here.', calibrate: 'Level as held now',
        sensorRefused: 'The tilt sensor is not available: tilt with the keys or the pointer.',
        noStorage: 'This browser keeps no levels for this page: changes last only while it is open.',
        storageFailed: 'The browser could not keep the levels: changes last only while this page is open.' },
};

function textOf(element) {
  let text = '';
  for (const node of element.childNodes) {
    if (node.nodeType === Node.TEXT_NODE) text += node.data;
    else if (node.nodeName === 'byte') text += String.fromCharCode(parseInt(node.getAttribute('value').slice(1), 16));
  }
  return text;
}

export async function loadTranslations(url, language) {
  const xml = new DOMParser().parseFromString(await (await fetch(url)).text(), 'application/xml');
  for (const context of xml.querySelectorAll('context')) {
    const name = context.querySelector('name').textContent;
    for (const message of context.querySelectorAll('message')) {
      const translation = message.querySelector('translation');
      if (translation && translation.getAttribute('type') !== 'unfinished')
        translations[language].set(`${name}\u0000${textOf(message.querySelector('source'))}`, textOf(translation));
    }
  }
}

export function browserLanguage() {
  return (navigator.language || 'ja').toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

// `source` of `context` in `language`; a text without translation stays as it is.
export function translate(language, context, source) {
  return translations[language].get(`${context}\u0000${source}`) ?? source;
}

// A label of the desktop's without its mnemonic: "&Swap With…", "入れ替え(&S)…".
export function labelText(language, context, source) {
  return translate(language, context, source).replace(/\(&.\)/, '').replace(/&(.)/g, '$1');
}

// A command of the desktop's menus.
export function menuText(language, source) {
  return labelText(language, 'varnolt::MainMenus', source);
}

// A message of the core: its text, or a file message whose path was put in after "%s".
export function translateMessage(language, text) {
  if (language !== 'en') return text;
  const whole = translations.en.get(`Varnolt\u0000${text}`);
  if (whole) return whole;
  for (const [key, value] of translations.en) {
    const [context, source] = key.split('\u0000');
    const at = source.indexOf('%s');
    if (context !== 'Varnolt' || at < 0) continue;
    const head = source.slice(0, at), tail = source.slice(at + 2);
    if (text.startsWith(head) && text.endsWith(tail) && text.length >= head.length + tail.length)
      return value.replace('%s', text.slice(head.length, text.length - tail.length));
  }
  return text;
}

// The help shown first: the help dialog's one long text.
export function helpText(language) {
  for (const [key, value] of translations.en) {
    const [context, source] = key.split('\u0000');
    if (context === 'varnolt::CHelpDlg' && source !== 'About' && source !== 'OK')
      return (language === 'en' ? value : source).replace(/\r\n/g, '\n');
  }
  return '';
}

export function pageText(language, key) {
  return PAGE_TEXTS[language][key];
}
