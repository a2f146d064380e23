import assert from 'node:assert/strict';
import { test } from 'node:test';
import { surpriseOf } from '../../src/text/trueAddress';

const shown = (label: string, href: string): string => {
  const surprise = surpriseOf(label, href);
  return surprise ? `${surprise.kind} ${surprise.address}` : '';
};

test('a label that is another address is a surprise', () => {
  assert.equal(shown('https://a.example', 'https://b.example/x'), 'elsewhere b.example');
  assert.equal(shown('a.example/login', 'https://b.example/login'), 'elsewhere b.example');
  assert.equal(shown('www.a.example', 'mailto:x@b.example'), 'elsewhere x@b.example');
  assert.equal(shown('me@a.example', 'https://b.example/'), 'elsewhere b.example');
  assert.equal(shown('me@a.example', 'mailto:you@a.example'), 'elsewhere you@a.example');
  assert.equal(shown('https://a.example/one', 'https://a.example/two'), 'elsewhere a.example/two');
});

test('a user name in an address is a surprise under every label', () => {
  assert.equal(
    shown('https://good.example@evil.example', 'https://good.example@evil.example/'),
    'userName evil.example',
  );
  assert.equal(shown('here', 'https://good:pass@evil.example/'), 'userName evil.example');
});

test('other labels are none', () => {
  assert.equal(shown('the page', 'https://b.example/'), '');
  assert.equal(shown('https://a.example/', 'https://a.example/'), '');
  assert.equal(shown('a.example', 'http://www.a.example/long/path'), '');
  assert.equal(shown('A.example/x/', 'https://a.example/x'), '');
  assert.equal(shown('plan.md', 'https://a.example/plan.md'), '');
  assert.equal(shown('me@a.example', 'mailto:me@a.example?subject=x'), '');
  assert.equal(shown('', 'https://a.example/'), '');
});
