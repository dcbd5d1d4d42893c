// The editor's texts in the page's language. The core and the dialogs speak Japanese; the
// English ones, the Japanese of the desktop's menus and both languages of the page's own texts
// (page-texts.js) come from the desktop's translation files, so both editions say the same.
import './page-texts.js';

const translations = { ja: new Map(), en: new Map() };
const PAGE_CONTEXT = 'varnolt::Page';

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

// The page's own text `key` (page-texts.js) in `language`.
export function pageText(language, key) {
  return translate(language, PAGE_CONTEXT, globalThis.varnoltPageTexts[key]);
}
