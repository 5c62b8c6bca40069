// The game in its page on a phone-sized screen with touch emulation:
//  - the page fills the screen in landscape and in portrait and shows a loading bar
//    until the first frame;
//  - the privacy gate is accepted with a real touch and the main menu takes two
//    fingers at once through the page's touch feed (two fingers in a level:
//    level_touch.mjs);
//  - the page host answers a rewarded video (countdown to callMsg, close to callFail);
//  - the game's progress stays in browser storage across a reload;
//  - the full font is fetched only for a page text with a character the shipped font lacks.
//
//   node page_host.mjs --root DIR [--timeout SECONDS] [--screenshots DIR]
//
// Prints one line per check and "N passed, N failed"; exit status 0 when all pass.
import fs from 'node:fs';
import path from 'node:path';

import {
  acceptPrivacyGate, askGame, Checks, colourSummary, decodePng, launchChromium, openPage, serveFolder, waitForConsole,
  waitForFrames, frameCount,
} from './lib.mjs';

function parseArguments(argv) {
  const options = { timeout: 90 };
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
const pageConfig = { operateChance: 0, rewardedVideoSeconds: 2 };

async function newPhoneContext(viewport, extraConfig = {}) {
  const context = await browser.newContext({
    viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await context.addInitScript((config) => { window.brawnPageConfig = config; }, { ...pageConfig, ...extraConfig });
  return context;
}

/** The page's next messages to the game, recorded while `action` runs in the page. */
async function answersTo(page, action, count = 1) {
  return page.evaluate(async ([body, wanted]) => {
    const game = window.Module;
    const original = game.SendMessage;
    const seen = [];
    game.SendMessage = (object, method, argument) => { seen.push([object, method, argument]); original(object, method, argument); };
    try {
      new Function(body)();
      const deadline = performance.now() + 10000;
      while (seen.length < wanted && performance.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    } finally {
      game.SendMessage = original;
    }
    return seen;
  }, [action, count]);
}

/** Records the addresses the page requests. */
function requests(page) {
  const seen = [];
  page.on('request', (request) => seen.push(request.url()));
  return seen;
}
const fullFontRequested = (seen) => seen.some((url) => url.endsWith('/fonts/BrawnSansFull.ttf'));

/** Runs `frames` more frames of the game. */
async function frames(page, count) {
  await waitForFrames(page, (await frameCount(page)) + count, timeoutMs);
}

/** Real touch events through the browser's input pipeline (several fingers at once). */
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function settings(page) {
  const document = await page.evaluate(() => JSON.parse(window.localStorage.getItem('brawncity.settings') || 'null'));
  return document ? { ...document.ints, ...document.strings } : null;
}

try {
  // ---- Landscape: loading bar, filling the screen, two fingers on the main menu ------------
  const context = await newPhoneContext(phone);
  const session = await openPage(context, `${server.url}/index.html`);
  const { page } = session;
  const landscapeRequests = requests(page);
  const barShown = await page.evaluate(() => {
    const loading = document.getElementById('brawn-loading');
    return !!loading && !loading.classList.contains('brawn-hidden') && getComputedStyle(loading).display !== 'none';
  });
  checks.check('the loading bar shows before the first frame', barShown || (await frameCount(page)) > 0);
  await waitForFrames(page, 30, timeoutMs);
  await page.waitForFunction(() => document.getElementById('brawn-loading').classList.contains('brawn-hidden'),
                             null, { timeout: timeoutMs });
  checks.check('the loading bar is gone after the first frame', true);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
             pixels: [canvas.width, canvas.height] };
  });
  checks.check('the canvas fills the landscape screen',
               size.left === 0 && size.top === 0 && size.width === phone.width && size.height === phone.height,
               JSON.stringify(size));
  checks.check('one canvas pixel per screen pixel',
               size.pixels[0] === phone.width * 2 && size.pixels[1] === phone.height * 2, JSON.stringify(size.pixels));
  await acceptPrivacyGate(page, timeoutMs);  // a fresh profile
  checks.check('the page host answered the channel request',
               await waitForConsole(session, 'brawn host: onChannelInfo', timeoutMs));
  await waitForConsole(session, 'brawn host: onReqOperate "1"', timeoutMs);  // the main menu runs
  await page.waitForFunction(() => {  // and takes fingers
    const play = JSON.parse(window.Module.brawnQuery('{"control":"find","path":"MainPanel/playBtn"}'));
    return play.found && play.active;
  }, null, { timeout: timeoutMs, polling: 50 });
  if (options.screenshots) {
    fs.mkdirSync(options.screenshots, { recursive: true });
    await page.screenshot({ path: path.join(options.screenshots, 'landscape.png') });
  }

  // Turning the phone: the page sends the new shape at once and the menu follows it, fitting
  // the width in portrait and the height in landscape (play is 600 of the layout's 1920 x 1080;
  // it breathes up to 15 % larger).
  await page.evaluate(() => {
    window.brawnSizesSent = [];
    const send = window.Module.SendMessage;
    window.Module.SendMessage = (object, method, argument) => {
      if (method === 'AdjustCanvasScalers') window.brawnSizesSent.push(argument);
      send(object, method, argument);
    };
  });
  const playShare = async () => {
    const button = await askGame(page, { control: 'find', path: 'MainPanel/playBtn' });
    const width = await page.evaluate(() => document.getElementById('canvas').width);
    return button.rect ? { share: button.rect[2] / width, inside: button.rect[0] >= 0 && button.rect[0] + button.rect[2] <= width } : {};
  };
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await frames(page, 10);
  const upright = await playShare();
  const sentUpright = await page.evaluate(() => window.brawnSizesSent.slice());
  await page.setViewportSize(phone);
  await frames(page, 10);
  const sideways = await playShare();
  const sent = await page.evaluate(() => window.brawnSizesSent.slice());
  checks.check('turned upright, the page sends the portrait size and the menu fits the width',
               sentUpright[sentUpright.length - 1] === `${phone.height * 2}_${phone.width * 2}` &&
               upright.inside && upright.share > 0.30 && upright.share < 0.37,
               JSON.stringify({ sentUpright, upright }));
  checks.check('turned back, the landscape size and the height fit come back',
               sent[sent.length - 1] === `${phone.width * 2}_${phone.height * 2}` &&
               sideways.inside && sideways.share > 0.24 && sideways.share < 0.30,
               JSON.stringify({ sent, sideways }));

  // Two fingers at once: one on play, one on the sky; both reach the touch feed.
  const cdp = await context.newCDPSession(page);
  const playButton = await askGame(page, { control: 'find', path: 'MainPanel/playBtn' });
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
  const play = [(playButton.rect[0] + playButton.rect[2] / 2) / ratio, (playButton.rect[1] + playButton.rect[3] / 2) / ratio];
  const elsewhere = [phone.width * 0.5, phone.height * 0.06];
  const mark = session.console.length;  // only what the two fingers bring counts
  const newLine = async (pattern, ms) => {
    const deadline = Date.now() + ms;
    for (;;) {
      if (session.console.slice(mark).some((line) => pattern.test(line))) return true;
      if (Date.now() > deadline) return false;
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  await touch(cdp, 'touchStart', [play, elsewhere]);
  await frames(page, 3);
  await touch(cdp, 'touchMove', [[play[0] + 3, play[1]], [elsewhere[0] + 20, elsewhere[1] + 10]]);
  await frames(page, 3);
  checks.check('both fingers reach the game',
               await newLine(/Touch start: id=1, /, 5000) && await newLine(/Touch start: id=2, /, 5000),
               session.console.slice(mark).filter((l) => l.includes('EventSystem')).slice(0, 3).join(' | '));
  checks.check('the UI reads two fingers at once',
               await newLine(/GetTouch: index=1, id=2, phase=(Began|Moved)/, 5000));
  const moved = session.console.slice(mark).find((line) => /Touch move: id=2, /.test(line)) || '';
  const expectX = Math.round((elsewhere[0] + 20) * ratio * 100) / 100;  // CSS -> canvas pixels, as the page rounds
  checks.check('positions arrive in the game\'s screen pixels', moved.includes(`x=${expectX}`), moved);
  await touch(cdp, 'touchEnd', []);
  await frames(page, 3);
  checks.check('lifting both fingers ends both',
               await newLine(/Touch end: id=1, /, 5000) && await newLine(/Touch end: id=2, /, 5000));
  const list = await (async () => {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const state = await askGame(page, { control: 'state' });
      if (state.panels.includes('LevelPanel') || Date.now() > deadline) return state;
      await frames(page, 1);
    }
  })();
  checks.check('the finger on play opens the level list while the other rests on the sky',
               list.panels.includes('LevelPanel'), JSON.stringify(list));
  await cdp.detach();

  // ---- The rewarded video of the page host ----------------------------------------------
  const overlayShown = async () => page.evaluate(
    () => !document.getElementById('brawn-video').classList.contains('brawn-hidden'));
  await page.evaluate(() => window.brawnHost.TestADShowVideo('Coins'));
  checks.check('a rewarded video covers the game', await overlayShown());
  const countdown = await page.evaluate(() => document.querySelector('#brawn-video .count').textContent);
  checks.check('it counts down from the configured length', countdown === '2', countdown);
  checks.check('watching it to the end answers callMsg', await waitForConsole(session, '接收成功', 10000));
  checks.check('the overlay closes after the video', !(await overlayShown()));
  await page.evaluate(() => window.brawnHost.TestADShowVideo('Coins'));
  const close = await page.evaluate(() => {
    const rect = document.getElementById('brawn-video-close').getBoundingClientRect();
    return [rect.left + rect.width / 2, rect.top + rect.height / 2];
  });
  await page.touchscreen.tap(close[0], close[1]);
  checks.check('closing it answers callFail', await waitForConsole(session, 'err：closed by the player', 5000));
  checks.check('the close button hides the overlay', !(await overlayShown()));

  // ---- The privacy text in the shipped font's characters needs no other font -----------------
  await page.evaluate(() => window.brawnHost.YinSiZhengCeVal(''));
  await frames(page, 10);
  checks.check('a page text the shipped font covers fetches no font', !fullFontRequested(landscapeRequests));

  // ---- Progress across a reload ------------------------------------------------------------
  const before = await settings(page);
  checks.check('progress is kept in browser storage',
               before && before.FirstTestValue === 1 && before.TestBrawns === 10, JSON.stringify(before));
  await new Promise((r) => setTimeout(r, 1200));  // a second first-run would stamp a new time
  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 60, timeoutMs);
  await waitForConsole(session, 'brawn host: onReqOperate "1"', timeoutMs);
  const after = await settings(page);
  checks.check('after a reload the same progress is read, not started afresh',
               after && after.FirstTestValue === 1 && after.TestBrawnsTime === before.TestBrawnsTime &&
               after.TestLevels === before.TestLevels, JSON.stringify(after));
  checks.check('no console errors in landscape', session.problems.length === 0, session.problems.join('; '));
  await context.close();

  // ---- Portrait: the page still fills the screen ----------------------------------------------
  const portraitView = { width: phone.height, height: phone.width };
  const portrait = await newPhoneContext(portraitView, {
    privacyText: 'Brawn City 隐私政策: 鹰', customImages: { 1: 'picture.png' },
  });
  await portrait.route('**/picture.png', (route) => route.fulfill({
    contentType: 'image/png',
    body: Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==', 'base64'),
  }));
  const tall = await openPage(portrait, `${server.url}/index.html?safeSize=40&channelName=vivo`);
  const portraitRequests = requests(tall.page);
  await waitForFrames(tall.page, 60, timeoutMs);
  await acceptPrivacyGate(tall.page, timeoutMs);
  await waitForConsole(tall, 'brawn host: onReqOperate "1"', timeoutMs);
  await frames(tall.page, 30);
  const tallSize = await tall.page.evaluate(() => {
    const rect = document.getElementById('canvas').getBoundingClientRect();
    return [rect.width, rect.height];
  });
  checks.check('the canvas fills the portrait screen',
               tallSize[0] === portraitView.width && tallSize[1] === portraitView.height, JSON.stringify(tallSize));
  const shot = await tall.page.screenshot();
  if (options.screenshots) fs.writeFileSync(path.join(options.screenshots, 'portrait.png'), shot);
  const colours = colourSummary(decodePng(shot));
  checks.check('the portrait screen shows the game, not one flat colour', colours[0].share < 0.95,
               JSON.stringify(colours.slice(0, 3)));
  checks.check('the full font is not fetched at start', !fullFontRequested(portraitRequests));
  const [channelAnswer] = await answersTo(tall.page, "window.brawnHost.onChannelInfo('')");
  const record = channelAnswer && channelAnswer[1] === 'callChannel' ? JSON.parse(channelAnswer[2]) : {};
  checks.check('the channel record takes typed values from the address',
               record.safeSize === 40 && record.channelName === 'vivo' && record.showMail === true,
               JSON.stringify(channelAnswer));
  const shortcut = await answersTo(tall.page, "window.brawnHost.onHasShortcutInstalled(''); window.brawnHost.onInstallShortcut('')", 2);
  checks.check('shortcuts: none at first, then remembered in the browser',
               JSON.stringify(shortcut.map((m) => [m[1], m[2]])) === JSON.stringify([['callBool', 'false'], ['callBool', 'true']]) &&
               await tall.page.evaluate(() => window.localStorage.getItem('brawncity.shortcut') === 'installed'),
               JSON.stringify(shortcut));
  const pictures = await answersTo(tall.page, "window.brawnHost.CustomizeImg('1'); window.brawnHost.CustomizeImg('2')", 2);
  const pictureAnswers = Object.fromEntries(pictures.map((m) => [m[2].split('_Zorl_')[0], m[2].split('_Zorl_')[1]]));
  checks.check('custom pictures: a configured one as Base64, others empty for the default',
               pictureAnswers['1'] && pictureAnswers['1'].startsWith('iVBORw0KGgo') && pictureAnswers['2'] === '',
               JSON.stringify(pictures.map((m) => [m[1], m[2].slice(0, 30)])));
  await tall.page.evaluate(() => window.brawnHost.YinSiZhengCeVal(''));
  checks.check('a page text with a character the shipped font lacks brings the full font',
               await waitForConsole(tall, 'page font: texts now use /page/BrawnSansFull.ttf', 20000) &&
               fullFontRequested(portraitRequests));
  await tall.page.evaluate(() => window.brawnHost.ADShowQuit(''));
  const quitFrames = await frameCount(tall.page);
  await new Promise((r) => setTimeout(r, 500));
  checks.check('quitting stops the game and says goodbye',
               (await frameCount(tall.page)) <= quitFrames + 1 &&
               await tall.page.evaluate(() => !document.getElementById('brawn-ended').classList.contains('brawn-hidden')));
  checks.check('no console errors in portrait', tall.problems.length === 0, tall.problems.join('; '));
  await portrait.close();
} catch (error) {
  checks.check('the run finished', false, error.stack || String(error));
} finally {
  await browser.close();
  await server.close();
}
process.exit(checks.finish());
