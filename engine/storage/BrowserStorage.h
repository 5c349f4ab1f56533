// The data folders in a browser: the page keeps them on IndexedDB (mounted and loaded before the app
// starts, see app/web/storage.js), and each finished write or delete is flushed back at once. A flush
// that the browser refuses for lack of room makes later writes fail as a full disk does, so the
// callers' retry rules apply, until a flush goes through again.
#pragma once

namespace engine::BrowserStorage {

// 0 while the browser keeps what is written; ENOSPC after it refused the last flush for its quota.
int writeRefusal();
// Starts writing the data folders back to IndexedDB; a flush asked for while one runs follows it.
void flush();

}  // namespace engine::BrowserStorage
