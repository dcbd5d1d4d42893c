// The level files in the browser's storage (IndexedDB), one record per file of the game
// directory. Each command's changes go in one transaction, under a Web Lock so that two tabs
// write one at a time; a BroadcastChannel tells the other tabs what changed.
const DATABASE = 'varnolt';
const STORE = 'files';
const LOCK = 'varnolt-levels';
const CHANNEL = 'varnolt-levels';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function done(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = transaction.onabort = () => reject(transaction.error);
  });
}

export class LevelStore {
  static async open() {
    const opening = indexedDB.open(DATABASE, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
    const store = new LevelStore(await request(opening));
    navigator.storage?.persist?.().catch(() => {});
    return store;
  }

  constructor(db) {
    this.db = db;
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
  }

  // Every file, name -> bytes.
  async readAll() {
    const transaction = this.db.transaction(STORE, 'readonly');
    const store = transaction.objectStore(STORE);
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    return new Map(keys.map((k, i) => [k, new Uint8Array(values[i])]));
  }

  async read(names) {
    const store = this.db.transaction(STORE, 'readonly').objectStore(STORE);
    return Promise.all(names.map(async (name) => [name, await request(store.get(name))]));
  }

  // Writes (bytes) and removals (null) of one command, all or nothing.
  async write(changes) {
    if (changes.length === 0) return;
    const apply = async () => {
      const transaction = this.db.transaction(STORE, 'readwrite');
      const store = transaction.objectStore(STORE);
      for (const [name, bytes] of changes) {
        if (bytes) store.put(bytes, name);
        else store.delete(name);
      }
      await done(transaction);
    };
    if (navigator.locks) await navigator.locks.request(LOCK, apply);
    else await apply();
    this.channel?.postMessage({ changed: changes.map(([name]) => name) });
  }

  onOtherTabChange(listener) {
    if (this.channel) this.channel.onmessage = ({ data }) => listener(data.changed ?? []);
  }
}

// Where the browser keeps nothing (storage turned off or refused): the files of this visit only.
export class VisitStore {
  constructor() {
    this.files = new Map();
  }

  async readAll() {
    return new Map(this.files);
  }

  async read(names) {
    return names.map((name) => [name, this.files.get(name) ?? null]);
  }

  async write(changes) {
    for (const [name, bytes] of changes) {
      if (bytes) this.files.set(name, bytes);
      else this.files.delete(name);
    }
  }

  onOtherTabChange() {}
}
