import { ApiError, get, post, put, query, remove } from './api.js';
import { clear, el, postLink } from './dom.js';

const KINDS = { regex: '标记+正则', xpath: 'XPath', feed: '订阅源' };
const FIELDS = [
  ['name', '名称'], ['url', '列表页地址'], ['charset', '字符集'], ['interval', '监控间隔（秒）'],
  ['keywords', '包含词（* 分隔）'], ['exclude', '排除词（* 分隔）'],
  ['start_marker', '开始标记', 'regex'], ['end_marker', '结束标记', 'regex'], ['pattern', '正则', 'regex'],
  ['title_group', '标题组', 'regex'], ['link_group', '链接组', 'regex'], ['time_group', '时间组', 'regex'],
  ['item_xpath', '条目 XPath', 'xpath'], ['title_xpath', '标题 XPath', 'xpath'],
  ['link_xpath', '链接 XPath', 'xpath'], ['time_xpath', '时间 XPath', 'xpath'],
];
const NUMBERS = new Set(['interval', 'title_group', 'link_group', 'time_group']);
const CHOICES = [['sound_alert', '音效提醒'], ['popup_alert', '弹窗提醒'], ['mail_alert', '邮件提醒'],
  ['push_alert', '推送提醒'], ['auto_start', '开机自启']];
const path = (name) => '/custom/' + encodeURIComponent(name);

function choices(settings) {
  const boxes = new Map();
  const stay = el('input', { id: 'c-popup_stay', value: settings.popup_stay ?? '20' });
  const nodes = CHOICES.map(([key, caption]) => {
    const box = el('input', { type: 'checkbox', id: 'c-' + key, checked: settings[key] === true });
    boxes.set(key, box);
    return el('label', { class: 'check', for: 'c-' + key }, box, caption);
  });
  const read = () => {
    const result = { popup_stay: stay.value.trim() };
    for (const [key, box] of boxes) result[key] = box.checked;
    return result;
  };
  const node = el('div', {},
    el('div', { class: 'field' }, el('label', { for: 'c-popup_stay' }, '弹窗停留（秒）'), stay),
    el('div', { class: 'row' }, nodes));
  return { node, read };
}

function cookieBox(cookie) {
  const input = el('input', { type: 'password', id: 'c-cookie', autocomplete: 'off', placeholder: '输入新值以替换' });
  const node = el('div', { class: 'field' },
    el('label', { for: 'c-cookie' }, 'Cookie ', el('span', { class: 'muted' }, cookie && cookie.set ? '已设置' : '未设置')), input);
  return { node, read: () => input.value };
}

function form(definition) {
  const inputs = new Map();
  const errors = new Map();
  const kind = el('select', { id: 'c-kind', 'data-key': 'kind' },
    Object.entries(KINDS).map(([value, caption]) => el('option', { value, selected: definition.kind === value }, caption)));
  const boxes = FIELDS.map(([key, caption, only]) => {
    const input = key === 'pattern'
      ? el('textarea', { id: 'c-' + key, 'data-key': key }, definition[key] ?? '')
      : el('input', { id: 'c-' + key, 'data-key': key, value: definition[key] ?? '' });
    const error = el('p', { class: 'error', role: 'alert' });
    inputs.set(key, input);
    errors.set(key, error);
    return el('div', { class: 'field', 'data-only': only || '' }, el('label', { for: 'c-' + key }, caption), input, error);
  });
  const showKind = () => {
    for (const box of boxes) box.hidden = box.dataset.only !== '' && box.dataset.only !== kind.value;
  };
  kind.addEventListener('change', showKind);
  showKind();
  const read = () => {
    const result = { kind: kind.value };
    for (const [key, input] of inputs) {
      const value = input.value.trim();
      if (NUMBERS.has(key)) result[key] = value === '' ? 0 : Number(value);
      else if (value !== '' || key === 'keywords' || key === 'exclude') result[key] = input.value;
    }
    return result;
  };
  const showFault = (fault) => {
    for (const error of errors.values()) error.textContent = '';
    if (fault && errors.has(fault.field)) errors.get(fault.field).textContent = fault.error;
    return fault && errors.has(fault.field);
  };
  const node = el('div', {},
    el('div', { class: 'field' }, el('label', { for: 'c-kind' }, '读取方式'), kind),
    el('div', { class: 'fields' }, boxes));
  return { node, read, showFault };
}

function preview(result) {
  const posts = result.posts || [];
  return el('div', { id: 'try-result' },
    el('p', { class: 'muted' }, result.summary || `${posts.length} 个帖子`),
    result.reason ? el('p', { class: 'error' }, result.reason) : null,
    posts.length ? el('table', { class: 'preview' },
      el('thead', {}, el('tr', {}, el('th', {}, '标题'), el('th', {}, '时间'))),
      el('tbody', {}, posts.slice(0, 100).map((p) => el('tr', {}, el('td', {}, postLink(p.title, p.link)), el('td', {}, p.time || ''))))) : null);
}

// `original` is the stored source being edited, `copiedFrom` the one a copy was made of.
function editor(container, definition, original, done, copiedFrom = '') {
  const { node, read, showFault } = form(definition);
  const own = choices(definition.settings || {});
  const cookie = cookieBox(definition.cookie);
  const message = el('p', { class: 'error', role: 'alert' });
  const result = el('div');
  const tryButton = el('button', { type: 'button', class: 'quiet' }, '试抓取');
  tryButton.addEventListener('click', async () => {
    tryButton.disabled = true;
    message.textContent = '';
    clear(result, el('p', { class: 'muted' }, '正在抓取…'));
    try {
      clear(result, preview(await post('/custom/try', read())));
    } catch (e) {
      clear(result);
      if (!showFault(e.body)) message.textContent = e.message;
    } finally {
      tryButton.disabled = false;
    }
  });
  const save = el('button', { type: 'button' }, '保存');
  save.addEventListener('click', async () => {
    message.textContent = '';
    const changed = { ...read(), settings: own.read() };
    if (cookie.read()) changed.cookie = cookie.read();
    // A new name keeps the stored source's cookie and choices the page never holds.
    const from = original || copiedFrom;
    if (from && changed.name !== from) changed.copy_of = from;
    try {
      await put(path(changed.name), changed);
      if (original && changed.name !== original) await remove(path(original));
      done(changed.name);
    } catch (e) {
      if (!(e instanceof ApiError)) throw e;
      message.textContent = e.message;
    }
  });
  const cancel = el('button', { type: 'button', class: 'quiet', onclick: () => done(original) }, '返回');
  clear(container, el('section', { class: 'card', id: 'custom-editor' },
    el('h2', {}, original ? '编辑：' + original : '新来源'), node, own.node, cookie.node,
    el('div', { class: 'row' }, tryButton, save, cancel), message, result));
}

async function importFile(file, replace) {
  const text = await file.text();
  return post('/custom/import' + query({ replace: replace ? '1' : '' }), text, { text: true });
}

export function mount(container) {
  const show = async () => {
    const problem = el('p', { class: 'error', role: 'alert' });
    const list = el('ul', { class: 'journal', id: 'custom-list' });
    const fileInput = el('input', { type: 'file', accept: '.json,application/json', hidden: true });
    const replace = el('input', { type: 'checkbox', id: 'c-replace' });
    fileInput.addEventListener('change', async () => {
      problem.textContent = '';
      try {
        await importFile(fileInput.files[0], replace.checked);
        show();
      } catch (e) {
        problem.textContent = e.message;
      }
    });
    clear(container, el('section', { class: 'card' },
      el('div', { class: 'row' },
        el('button', { type: 'button', onclick: () => editor(container, { kind: 'feed', charset: 'auto', interval: '60' }, '', reopen) }, '新建'),
        el('button', { type: 'button', class: 'quiet', onclick: () => fileInput.click() }, '导入'),
        el('label', { class: 'check', for: 'c-replace' }, replace, '同名的替换'),
        el('a', { href: '/api/v1/custom/export', download: 'custom-sources.json' }, '导出')),
      fileInput, problem), list);
    try {
      const sources = await get('/custom');
      clear(list, sources.map((s) => el('li', { 'data-name': s.name },
        el('div', { class: 'row' },
          el('span', { class: 'grow' }, el('strong', {}, s.name), ' ', el('span', { class: 'muted' }, KINDS[s.kind] || s.kind)),
          el('button', { type: 'button', class: 'quiet', onclick: () => open(s.name, false) }, '编辑'),
          el('button', { type: 'button', class: 'quiet', onclick: () => open(s.name, true) }, '复制'),
          el('button', { type: 'button', class: 'quiet', onclick: () => drop(s.name) }, '删除')),
        el('div', { class: 'link-text' }, s.url))));
      if (!sources.length) list.append(el('li', { class: 'muted' }, '还没有自定义来源'));
    } catch (e) {
      problem.textContent = e.message;
    }
  };
  const reopen = () => show();
  const open = async (name, copy) => {
    const definition = await get(path(name));
    if (copy) definition.name = name + '（副本）';
    editor(container, definition, copy ? '' : name, reopen, copy ? name : '');
  };
  const drop = async (name) => {
    if (!confirm(`删除自定义来源“${name}”？`)) return;
    try {
      await remove(path(name));
    } finally {
      show();
    }
  };
  show();
}
