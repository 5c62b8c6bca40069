// The shops and the native ad views in the web edition, in English and in
// Chinese: the developer gallery (F2) brings up each shop panel, whose layout
// must draw its orange and teal controls; the page sends a
// sample native ad and icon ad, which the views take and show.
//
//   node shops.mjs --root DIR [--screenshots DIR]   (DIR: the web build, e.g. build-web/web)
//
// Prints one line per check and "N passed, N failed"; exit status 0 when all pass.
import fs from 'node:fs';
import path from 'node:path';

import {
  acceptPrivacyGate, Checks, colourSummary, decodePng, frameCount, launchChromium, near, openPage, serveFolder,
  waitForConsole, waitForFrames,
} from './lib.mjs';

const TIMEOUT_MS = 60000;
const SHOPS = ['ShopPanel', 'SkinShopPanel', 'UnlockSkinShopPanel', 'GaragePanel', 'GunShopPanel'];
const ORANGE = [255, 138, 0];
const TEAL = [31, 181, 168];

function option(name) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : undefined;
}

function share(image, rgb) {
  return colourSummary(image, 4)
    .filter((c) => near(c.colour.split(",").map(Number), rgb, 12))
    .reduce((sum, c) => sum + c.share, 0);
}

// The desktop host's sample ads (hosts/desktop/DesktopHost.cpp), without pictures to fetch.
const AD_CONFIG = { closeBgBtn: false, isTest: false, isTextBtn: true, closeBtnWidth: 90,
  closeBtnHeight: 90, closePosX: -10, closePosY: 10 };
const SAMPLE_ADS = {
  native: { code: 200, config: AD_CONFIG, adList: [{ adId: 'page-native-1',
    title: 'Brawn City Bus Tours: see every block', source: 'City Transit', clickBtnTxt: 'Open',
    creativeType: 2, imgUrlList: ['picture.png'] }] },
  icon: { code: 200, config: AD_CONFIG,
    icon: { type: 2, horizontal: 'right', vertical: 'top', horizontal_num: 40, vertical_num: 220 },
    adList: [{ adId: 'page-icon-1', title: 'Gym Pass', source: 'Iron Gym', icon: '',
      creativeType: 5, imgUrlList: ['picture.png'] }] },
};

async function main() {
  const root = option('--root');
  if (!root) throw new Error('usage: node shops.mjs --root DIR [--screenshots DIR]');
  const shots = option('--screenshots');
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serveFolder(root);
  const checks = new Checks();
  const browser = await launchChromium();
  try {
    for (const locale of ['en-US', 'zh-CN']) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale });
      // The channel shows the exit dialog: without it, the gallery's ExitPanel quits the
      // game at once (as the exit button does on such a channel) and the frames stop.
      const session = await openPage(context, `${server.url}/index.html?app=brawncity&showExit=true`);
      const { page } = session;
      await waitForFrames(page, 3, TIMEOUT_MS);
      await acceptPrivacyGate(page, TIMEOUT_MS);
      // Panels pop in over 0.3 s of real time: let a second pass, and some frames.
      const settle = async () => {
        await page.waitForTimeout(1000);
        await waitForFrames(page, (await frameCount(page)) + 10, TIMEOUT_MS);
      };

      // The gallery starts with the main menu; the shops come once the menu scene is up
      // (the start and loading screens close the panels they find).
      const scene = await waitForConsole(session, 'menu scene: showroom with 4 vehicles', TIMEOUT_MS);
      await page.keyboard.press('F2');
      const menu = await waitForConsole(session, 'panel gallery: MainPanel', 10000);
      checks.check(`${locale}: the gallery opens in the menu scene`, scene && menu);
      for (const shop of SHOPS) {
        // F2 steps through every panel class in the gallery's order, the shops among them.
        let shown = false;
        for (let step = 0; step < 40 && !shown; ++step) {
          await page.keyboard.press('F2');
          shown = await waitForConsole(session, `panel gallery: ${shop}`, 1500);
        }
        await settle();
        const shot = await page.locator('#canvas').screenshot();
        if (shots) fs.writeFileSync(path.join(shots, `${locale}_${shop}.png`), shot);
        const image = decodePng(shot);
        const orange = share(image, ORANGE), teal = share(image, TEAL);
        // The garage shows the scooter in use: a green marker, no orange button; its
        // arrows and the coin button are teal.
        const drawn = shop === 'GaragePanel' ? teal > 0.01 : orange > 0.01;
        checks.check(`${locale}: ${shop} is drawn`, shown && drawn,
          `orange ${(orange * 100).toFixed(1)}%, teal ${(teal * 100).toFixed(1)}%`);
      }

      // The page sends a native ad and an icon ad as a publisher's page would.
      await page.evaluate((ads) => {
        window.Module.SendMessage('ClientIdeMessage', 'ADDetailsShow', '');
        window.Module.SendMessage('ClientIdeMessage', 'callNaviteData', JSON.stringify(ads.native));
        window.Module.SendMessage('ClientIdeMessage', 'callIconNaviteData', JSON.stringify(ads.icon));
      }, SAMPLE_ADS);
      checks.check(`${locale}: the native ad view takes the sample ad`,
        await waitForConsole(session, '============>希纳是', 10000));
      checks.check(`${locale}: the icon view takes the sample ad`,
        await waitForConsole(session, 'icon: {', 10000));
      await settle();
      if (shots) fs.writeFileSync(path.join(shots, `${locale}_ads.png`), await page.locator('#canvas').screenshot());
      const uncaught = session.problems.filter((p) => p.startsWith('uncaught'));
      checks.check(`${locale}: no uncaught exceptions`, uncaught.length === 0, uncaught.join(' | '));
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return checks.finish();
}

main().then((status) => process.exit(status), (error) => {
  console.error(`shops: ${error.stack || error}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
