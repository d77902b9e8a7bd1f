// The browser suite's report: a dot for each test that passes, each failure in full, and a
// closing line with the counts, the skipped tests' too when there are any. Files and suites that
// only hold tests are not counted.

export default async function* countReporter(source) {
  let passed = 0;
  let failed = 0;
  let skipped = 0;
  const failures = [];
  for await (const event of source) {
    if (event.type !== 'test:pass' && event.type !== 'test:fail') continue;
    const {data} = event;
    if (data.details?.type === 'suite' || (data.nesting === 0 && data.file === data.name)) continue;
    if (event.type === 'test:pass') {
      if (data.skip || data.todo) {
        skipped += 1;
        continue;
      }
      passed += 1;
      yield '.';
    } else {
      failed += 1;
      yield 'X';
      const error = data.details?.error;
      const where = `${data.file ?? ''}:${data.line ?? ''}`;
      failures.push(`${data.name} (${where})\n${error?.cause?.stack ?? error?.stack ?? error}`);
    }
  }
  yield '\n';
  for (const failure of failures) yield `\nFAILED: ${failure}\n`;
  yield `${passed} passed, ${failed} failed${skipped > 0 ? `, ${skipped} skipped` : ''}\n`;
}
