// Level 1 played with two real fingers on a phone-sized touch screen: the privacy
// gate, the main menu and the level list are tapped through the page's touch feed,
// then one finger pushes the movement stick while a second one presses punch.
// The game's state is read through the page's Module.brawnQuery (the automation
// protocol's "state" and "find" lines); every wait polls a state, never a clock.
// The game runs with --frames, so every frame is 1/60 s of game time however slow
// the machine: the hero runs as far per frame on a loaded machine as on an idle one.
//
//   node level_touch.mjs --root DIR [--timeout SECONDS] [--screenshots DIR]
//
// Prints one line per check and "N passed, N failed"; exit status 0 when all pass.
import fs from 'node:fs';
import path from 'node:path';

import { Checks, frameCount, launchChromium, openPage, serveFolder, waitForFrames } from './lib.mjs';

function parseArguments(argv) {
  const options = { timeout: 120 };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--root') options.root = argv[++i];
    else if (argv[i] === '--timeout') options.timeout = Number(argv[++i]);
    else if (argv[i] === '--screenshots') options.screenshots = argv[++i];
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  if (!options.root) throw new Error('--root DIR is required');
  return options;
}

const options = parseArguments(process.argv.slice(2));
const timeoutMs = options.timeout * 1000;
const checks = new Checks();
const server = await serveFolder(options.root);
const browser = await launchChromium();
const phone = { width: 844, height: 390 };  // a phone held sideways, CSS pixels

/** One automation line answered by the game between two frames. */
async function ask(page, line) {
  return page.evaluate((text) => JSON.parse(window.Module.brawnQuery(text)), JSON.stringify(line));
}
const find = (page, elementPath) => ask(page, { control: 'find', path: elementPath });

/** Polls `probe` (an async function) once a frame until it gives a truthy value. */
async function until(page, probe, what) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    last = await probe();
    if (last) return last;
    await waitForFrames(page, (await frameCount(page)) + 1, timeoutMs);
  }
  throw new Error(`timed out waiting for ${what}`);
}

/** Game screen pixels per CSS pixel (touch events are in CSS pixels). */
async function pixelRatio(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
}

/** The centre of an element's screen rectangle, in CSS pixels. */
async function centreOf(page, element) {
  const ratio = await pixelRatio(page);
  const [x, y, w, h] = element.rect;
  return [(x + w / 2) / ratio, (y + h / 2) / ratio];
}

/** Real touch events through the browser's input pipeline; `points` maps finger ids to [x, y]. */
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: Object.entries(points).map(([id, [x, y]]) => ({ x, y, id: Number(id), radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function frames(page, count) {
  await waitForFrames(page, (await frameCount(page)) + count, timeoutMs);
}

/** The centre of a screen rectangle [x, y, w, h], in game pixels. */
const middle = ([x, y, w, h]) => [x + w / 2, y + h / 2];

/** Waits for an active, interactable element whose centre has stopped moving (panels pop
 *  and slide in), then taps its centre with one finger held for a few frames. The centre,
 *  not the whole rectangle: the menus' buttons breathe (a scale pulse about their centre
 *  that never stops), so their rectangle is never the same two frames running. */
async function tap(page, cdp, elementPath) {
  let last = null;
  const element = await until(page, async () => {
    const found = await find(page, elementPath);
    const ready = found.found && found.active && found.interactable !== false && found.rect;
    const still = ready && last && last.rect &&
                  Math.hypot(middle(found.rect)[0] - middle(last.rect)[0], middle(found.rect)[1] - middle(last.rect)[1]) < 0.5;
    last = found;
    return still ? found : null;
  }, elementPath);
  const at = await centreOf(page, element);
  await touch(cdp, 'touchStart', { 1: at });
  await frames(page, 3);
  await touch(cdp, 'touchEnd', {});
  await frames(page, 3);
}

let session = null;
try {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await context.addInitScript(() => { window.brawnPageConfig = { operateChance: 0 }; });
  // Fixed 1/60 s frames; the count is far beyond any run of this test.
  session = await openPage(context, `${server.url}/index.html?arg=--frames&arg=100000000`);
  const { page } = session;
  const cdp = await context.newCDPSession(page);
  await waitForFrames(page, 3, timeoutMs);
  await page.waitForFunction(() => typeof window.Module.brawnQuery === 'function', null, { timeout: timeoutMs });
  const refused = await ask(page, { control: 'advance', seconds: 1 });
  checks.check('the page query answers only questions', typeof refused.error === 'string', JSON.stringify(refused));

  // A fresh browser profile starts at the privacy gate.
  await tap(page, cdp, 'ZoPP/onEnter');
  await tap(page, cdp, 'MainPanel/playBtn');
  await tap(page, cdp, 'LevelPanel/levelButtons[0]');
  const level = await until(page, async () => {
    const state = await ask(page, { control: 'state' });
    const hud = await find(page, 'GamePanel/punchBtn');
    const hero = await find(page, 'PlayerScript');
    // Playable once the loading screen, which fades out over the level, has gone.
    const loaded = state.scene === 'Level1' && !(state.panels || []).includes('LoadPanel');
    return loaded && hud.found && hud.active && hero.found && hero.active ? { state, hero } : null;
  }, 'level 1 with its HUD and hero, the loading screen gone');
  checks.check('fingers through the privacy gate, the menu and the level list start level 1', true,
               JSON.stringify(level.state));
  await until(page, async () => (await find(page, 'PlayerScript')).state === 'Idle', 'the hero standing idle');
  const start = (await find(page, 'PlayerScript')).position;

  // Finger 1 pushes the movement stick forward and holds it there.
  const stick = await find(page, 'GamePanel/MoveStick');
  const stickAt = await centreOf(page, stick);
  const push = [stickAt[0], stickAt[1] - stick.rect[3] / 4 / (await pixelRatio(page))];  // a quarter of its height up
  await touch(cdp, 'touchStart', { 1: stickAt });
  await frames(page, 2);
  await touch(cdp, 'touchMove', { 1: push });
  const running = await until(page, async () => {
    const hero = await find(page, 'PlayerScript');
    return hero.state === 'Run' ? hero : null;
  }, 'the hero running under the stick');
  const value = (await find(page, 'GamePanel/MoveStick')).value;
  checks.check('the stick reads forward under finger 1', value && value[1] > 0.3 && Math.abs(value[0]) < 0.2,
               JSON.stringify(value));

  // Finger 2 presses punch while finger 1 still holds the stick.
  const punchAt = await centreOf(page, await find(page, 'GamePanel/punchBtn'));
  await touch(cdp, 'touchStart', { 1: push, 2: punchAt });
  const punched = await until(page, async () => {
    const hero = await find(page, 'PlayerScript');
    return hero.state === 'Punch' ? hero : null;
  }, 'the punch while the stick is held');
  checks.check('finger 2 on punch punches while finger 1 holds the stick', punched.state === 'Punch');
  const held = (await find(page, 'GamePanel/MoveStick')).value;
  checks.check('the stick stays pushed while the punch button is pressed', held && held[1] > 0.3, JSON.stringify(held));
  if (options.screenshots) {
    fs.mkdirSync(options.screenshots, { recursive: true });
    await page.screenshot({ path: path.join(options.screenshots, 'level_two_fingers.png') });
  }
  // Lifting the punch finger alone: the hero runs on under the stick. (A touchEnd
  // lifts the points it lists, or every point when it lists none.)
  await touch(cdp, 'touchEnd', { 2: punchAt });
  const runningOn = await until(page, async () => {
    const hero = await find(page, 'PlayerScript');
    return hero.state === 'Run' ? hero : null;
  }, 'running again after the punch');
  const forward = Math.hypot(runningOn.position[0] - start[0], runningOn.position[2] - start[2]);
  checks.check('the hero moved away from where it stood', forward > 1.0,
               `${JSON.stringify(start)} -> ${JSON.stringify(runningOn.position)} (ran at ${JSON.stringify(running.position)})`);
  await touch(cdp, 'touchEnd', {});
  await until(page, async () => {
    const stickNow = await find(page, 'GamePanel/MoveStick');
    return stickNow.value && stickNow.value[0] === 0 && stickNow.value[1] === 0;
  }, 'the stick released');
  const idle = await until(page, async () => {
    const hero = await find(page, 'PlayerScript');
    return hero.state === 'Idle' ? hero : null;
  }, 'the hero idle after both fingers lift');
  checks.check('both fingers lifted: the stick lets go and the hero stops', idle.state === 'Idle');
  checks.check('no console errors in the level', session.problems.length === 0, session.problems.join('; '));
  await context.close();
} catch (error) {
  checks.check('the run finished', false, error.stack || String(error));
  // What the page showed and the game said last, to tell where it stopped.
  if (session) {
    console.log(session.console.slice(-25).map((line) => `  [page] ${line}`).join('\n'));
    if (options.screenshots) {
      fs.mkdirSync(options.screenshots, { recursive: true });
      await session.page.screenshot({ path: path.join(options.screenshots, 'level_touch_failed.png') }).catch(() => {});
    }
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(checks.finish());
