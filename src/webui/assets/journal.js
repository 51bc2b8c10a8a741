import { get, query } from './api.js';
import { clear, debounce, el } from './dom.js';

const PAGE = 100;

// The run log writes dates as 2027年1月3日, without leading zeros.
function logDate(isoDate) {
  if (!isoDate) return '';
  const [year, month, day] = isoDate.split('-').map(Number);
  return `${year}年${month}月${day}日`;
}

function item(record) {
  return el('li', { 'data-id': record.id },
    el('div', {}, record.record),
    el('div', { class: 'meta' },
      el('span', { class: 'kind' }, record.kind),
      el('span', {}, record.time),
      record.remark ? el('span', {}, record.remark) : null));
}

export function mount(container) {
  const text = el('input', { type: 'search', placeholder: '搜索记录', 'aria-label': '搜索记录', class: 'grow' });
  const kind = el('input', { type: 'search', placeholder: '操作类型', 'aria-label': '操作类型' });
  const date = el('input', { type: 'date', 'aria-label': '日期' });
  const list = el('ul', { class: 'journal', id: 'journal-list' });
  const more = el('button', { type: 'button', class: 'quiet', hidden: true }, '更早的记录');
  const status = el('p', { class: 'muted' });
  container.append(el('div', { class: 'row card' }, text, kind, date), status, list, more);

  let oldest;
  const load = async (fresh) => {
    try {
      const records = await get('/journal' + query({
        q: text.value.trim(), kind: kind.value.trim(), date: logDate(date.value),
        before: fresh ? undefined : oldest,
      }));
      if (fresh) clear(list);
      list.append(...records.map(item));
      if (records.length) oldest = records[records.length - 1].id;
      more.hidden = records.length < PAGE;
      status.textContent = list.children.length ? '' : '没有符合的记录';
    } catch (e) {
      status.textContent = e.message;
    }
  };
  const reload = debounce(() => load(true), 250);
  for (const input of [text, kind, date]) input.addEventListener('input', reload);
  more.addEventListener('click', () => load(false));
  load(true);
}
