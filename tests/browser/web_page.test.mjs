// The monitor's web page in Debian's chromium: log in, live posts, settings, sources, custom
// sources, and a phone-wide screen.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { Monitor, siteHPage, until } from './monitor.mjs';

const PASSWORD = 'correct horse battery';
const monitor = new Monitor();
let browser;

function chromiumPath() {
  return process.env.YY_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

async function signedInPage(viewport = { width: 1024, height: 800 }) {
  const page = await browser.newPage({ viewport });
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.problems = problems;
  await page.goto(monitor.url + '/');
  await page.fill('#password', PASSWORD);
  await page.click('#login-form button');
  await page.waitForSelector('#tabs:not([hidden])');
  return page;
}

before(async () => {
  monitor.write('zuixin', siteHPage(['旧帖']));
  monitor.write('feed.xml', `<?xml version="1.0" encoding="utf-8"?><rss version="2.0"><channel><title>t</title>
<item><title>订阅帖一</title><link>https://feed.test/1</link></item>
<item><title>订阅帖二</title><link>https://feed.test/2</link></item></channel></rss>`);
  await monitor.startSite();
  monitor.set('h地址', monitor.siteUrl);
  monitor.set('h开机自启', '真');
  monitor.set('h监控间隔', '5');
  monitor.config(['config', 'set', 'web.password', '-'], PASSWORD + '\n');
  await monitor.startRunner();
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  monitor.stop();
});

test('a wrong password is refused and the right one opens the sources', async () => {
  const page = await browser.newPage();
  await page.goto(monitor.url + '/');
  await page.fill('#password', 'wrong');
  await page.click('#login-form button');
  await page.waitForSelector('#login-error:not(:empty)');
  assert.equal(await page.isHidden('#tabs'), true);
  await page.fill('#password', PASSWORD);
  await page.click('#login-form button');
  await page.waitForSelector('[data-source="活动资讯网"] .state.running');
  await page.close();
});

test('a post the site adds appears without a reload, its link one tap away', async () => {
  const page = await signedInPage();
  await page.click('a[data-view="posts"]');
  // The first pass only reads what is there; from the second pass on, posts are new.
  const passes = await monitor.served();
  await until(async () => (await monitor.served()) > passes + 1, 'two more passes');
  monitor.write('zuixin', siteHPage(['网页新帖', '旧帖']));
  const link = page.locator('#post-list a.title', { hasText: '网页新帖' });
  await link.waitFor({ timeout: 30000 });
  assert.equal(await link.getAttribute('href'), 'https://h.test/%E7%BD%91%E9%A1%B5%E6%96%B0%E5%B8%96.html');
  await page.locator('#post-list button', { hasText: '二维码' }).first().click();
  await page.waitForFunction(() => document.getElementById('qr-picture').naturalWidth > 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('keywords changed on the page read back from the terminal and back again; a refused value is named beside its box', async () => {
  const page = await signedInPage();
  await page.click('a[data-view="settings"]');
  const keywords = page.locator('[data-field="a关键词语"]');
  await keywords.fill('京东*淘宝');
  await keywords.press('Tab');
  await until(() => monitor.config(['config', 'get', 'a关键词语']).trim() === '京东*淘宝', 'the keywords saved');
  // And the other way: a change made elsewhere shows in the open page.
  monitor.set('a关键词语', '拼多多');
  await until(async () => (await keywords.inputValue()) === '拼多多', 'the outside change shown');

  const interval = page.locator('[data-field="h监控间隔"]');
  await interval.fill('abc');
  await interval.press('Tab');
  const refusal = interval.locator('xpath=ancestor::div[@class="field"][1]').locator('.error');
  await refusal.waitFor();
  assert.notEqual((await refusal.textContent()).trim(), '');
  assert.equal(monitor.config(['config', 'get', 'h监控间隔']).trim(), '5');
  await page.close();
});

test('a source stops and starts from the page', async () => {
  const page = await signedInPage();
  const card = page.locator('[data-source="活动资讯网"]');
  await card.locator('button', { hasText: '停止监控' }).click();
  await card.locator('.state:not(.running)').waitFor();
  await card.locator('button', { hasText: '开始监控' }).click();
  await card.locator('.state.running').waitFor();
  await page.close();
});

test('a custom source is tried and saved', async () => {
  const page = await signedInPage();
  await page.click('a[data-view="custom"]');
  await page.click('#view button:has-text("新建")');
  await page.fill('#c-name', '网页订阅');
  await page.fill('#c-url', monitor.siteUrl + '/feed.xml');
  await page.selectOption('#c-kind', 'feed');
  await page.click('#custom-editor button:has-text("试抓取")');
  await page.locator('#try-result a', { hasText: '订阅帖二' }).waitFor();
  await page.click('#custom-editor button:has-text("保存")');
  await page.locator('#custom-list [data-name="网页订阅"]').waitFor();
  assert.match(monitor.config(['sources', 'list']), /网页订阅/);
  await page.close();
});

test('on a 360-px phone nothing is cut off', async () => {
  const page = await signedInPage({ width: 360, height: 740 });
  for (const view of ['sources', 'posts', 'journal', 'settings', 'custom']) {
    await page.click(`a[data-view="${view}"]`);
    await page.waitForSelector('#view .card');
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${view} is ${overflow} px wider than the screen`);
    const cut = await page.evaluate(() => [...document.querySelectorAll('#tabs a, #view button, #view input')]
      .filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > window.innerWidth)
      .map((e) => e.textContent || e.outerHTML));
    assert.deepEqual(cut, [], `${view}: cut off at the right edge`);
    // YY_SCREENSHOT_DIR=docs/screenshots renews the README's pictures of the page.
    const shown = { sources: '[data-source]', posts: '#post-list li' }[view];
    if (process.env.YY_SCREENSHOT_DIR && shown) {
      await page.waitForSelector(shown);
      await page.screenshot({ path: `${process.env.YY_SCREENSHOT_DIR}/web_phone_${view}.png` });
    }
  }
  await page.close();
});
