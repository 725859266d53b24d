// The phone's keyboard: tapping the username field on a phone focuses the page's hidden text field
// (which is what brings the on-screen keyboard up), and what the keyboard types and deletes there
// reaches the game's field: text as it is committed, backspaces as the field loses characters.
import { startAccountServer } from '../lib/account-server.mjs';
import { PATHS, gameUrl, probe, serveGame, tapUi, waitForScene } from '../lib/game.mjs';
import { sleep } from '../lib/chromium.mjs';

export const name = 'a text field on a phone brings up the keyboard and takes what it types';

async function fieldText(page) {
  return (await probe(page, PATHS.username))?.text ?? '';
}

async function waitText(page, wanted, what) {
  const deadline = Date.now() + 10000;
  let text = '';
  while (Date.now() < deadline) {
    text = await fieldText(page);
    if (text === wanted) return;
    await sleep(150);
  }
  throw new Error(`${what}: the username field shows "${text}", not "${wanted}"`);
}

export async function run({ browser, webBuild }) {
  const server = await serveGame(webBuild);
  // A first start online is the one that asks for a username.
  const account = await startAccountServer({ allowOrigin: server.origin });
  const page = await browser.newPage();
  try {
    await page.emulatePhone();
    await page.goto(gameUrl(server, { home: 'keyboard', 'account-server': account.base }));
    await waitForScene(page, 'Login', { timeoutMs: 60000 });
    const focused = () => page.evaluate('document.activeElement ? document.activeElement.id : ""');
    if (await focused() === 'keyboard') throw new Error('the keyboard field has the focus before any text field was touched');
    await tapUi(page, PATHS.username);
    await page.waitFor('document.activeElement && document.activeElement.id === "keyboard"',
                       { timeoutMs: 10000, what: 'the hidden keyboard field to take the focus' });
    const start = await fieldText(page);

    // An on-screen keyboard sends keys the page cannot name (229) and commits the text itself.
    for (const type of ['keyDown', 'keyUp']) {
      await page.send('Input.dispatchKeyEvent', { type, key: 'Unidentified', keyCode: 229, windowsVirtualKeyCode: 229 });
    }
    await page.send('Input.insertText', { text: 'Bu' });
    await sleep(200);
    await page.send('Input.insertText', { text: 'dé' });
    await waitText(page, `${start}Budé`, 'after typing');

    // Its backspace takes a character out of the field.
    await page.evaluate(`(() => {
      const field = document.getElementById('keyboard');
      field.value = field.value.slice(0, -1);
      field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'deleteContentBackward' }));
    })()`);
    await waitText(page, `${start}Bud`, 'after a backspace');

    // A hardware keyboard reaches the game once, not once through SDL and again through the field.
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'i', code: 'KeyI', text: 'i', keyCode: 73, windowsVirtualKeyCode: 73 });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'i', code: 'KeyI', keyCode: 73, windowsVirtualKeyCode: 73 });
    await waitText(page, `${start}Budi`, 'after a hardware key');
    await sleep(500);
    if (await fieldText(page) !== `${start}Budi`) throw new Error(`a hardware key arrived twice: "${await fieldText(page)}"`);
    if (page.errors.length) throw new Error(`console errors:\n${page.errors.join('\n')}`);
    return `typed into "${start}"`;
  } finally {
    await page.close().catch(() => {});
    await account.close().catch(() => {});
    await server.close();
  }
}
