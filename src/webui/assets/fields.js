import { ApiError, put, remove } from './api.js';
import { el } from './dom.js';

// A flag is stored as "真" or "假" (an empty built-in flag reads as not ticked).
const FLAG = /(提醒|自启|置顶|隐藏|不弹窗|合并相同线报|\.on)$/;

export function isFlag(setting) {
  return setting.kind ? setting.kind === 'flag' : FLAG.test(setting.field);
}

function path(field) {
  return '/settings/' + encodeURIComponent(field);
}

// One setting as a box that saves itself when left; a refusal is shown beside it.
export function fieldBox(setting, { label = setting.field, reset = false } = {}) {
  const error = el('p', { class: 'error', role: 'alert' });
  const saved = el('span', { class: 'saved', 'aria-live': 'polite' });
  const id = 'f-' + encodeURIComponent(setting.field).replace(/%/g, '_');
  const secret = 'set' in setting;
  let input;
  let current = setting.value;
  const save = async (value) => {
    error.textContent = '';
    saved.textContent = '';
    try {
      const answer = await put(path(setting.field), { value });
      current = answer && 'value' in answer ? answer.value : value;
      saved.textContent = '已保存';
      if (secret) {
        input.value = '';
        state.textContent = '已设置';
      }
    } catch (e) {
      if (!(e instanceof ApiError)) throw e;
      error.textContent = e.message;
    }
  };
  const state = el('span', { class: 'muted' }, secret ? (setting.set ? '已设置' : '未设置') : '');
  if (isFlag(setting)) {
    input = el('input', { type: 'checkbox', id, 'data-field': setting.field, checked: setting.value === '真' });
    input.addEventListener('change', () => save(input.checked ? '真' : '假'));
    return following(el('div', { class: 'field' },
      el('label', { class: 'check', for: id }, input, label), saved, error), (fresh) => {
      if (fresh.value === current || document.activeElement === input) return;
      current = fresh.value;
      input.checked = current === '真';
    });
  }
  input = el('input', secret
    ? { type: 'password', id, 'data-field': setting.field, placeholder: '输入新值以替换', autocomplete: 'off' }
    : { type: 'text', id, 'data-field': setting.field, value: setting.value ?? '' });
  input.addEventListener('change', () => {
    if (secret && input.value === '') return;
    if (!secret && input.value === current) return;
    save(input.value);
  });
  const restore = reset && el('button', {
    type: 'button', class: 'quiet', onclick: async () => {
      error.textContent = '';
      try {
        const answer = await remove(path(setting.field));
        input.value = current = answer.value ?? '';
        saved.textContent = '已恢复默认';
      } catch (e) {
        error.textContent = e.message;
      }
    },
  }, '恢复默认');
  return following(el('div', { class: 'field' },
    el('label', { for: id }, label, ' ', state),
    restore ? el('div', { class: 'row' }, el('span', { class: 'grow' }, input), restore) : input,
    saved, error), (fresh) => {
    if (secret) {
      state.textContent = fresh.set ? '已设置' : '未设置';
      return;
    }
    // A box the user is editing keeps what they typed.
    if (fresh.value === current || document.activeElement === input || input.value !== current) return;
    current = input.value = fresh.value;
  });
}

// The box takes a value changed elsewhere (the window, a terminal) through `follow`.
function following(box, follow) {
  box.follow = follow;
  return box;
}
