// The character encoding the toolkit reads and writes text in. Layer-internal.
#pragma once

// Where the locale the environment gives (LC_ALL, LC_* and LANG, as the C library resolves them)
// has no UTF-8 character encoding, chooses one for the character category only, through the
// environment, before the toolkit reads it: the same language's UTF-8 locale where it is
// installed, otherwise "C.UTF-8". The toolkit needs a UTF-8 encoding and, left to choose one
// itself, says so on stderr. The other categories keep what the environment said: a LC_ALL is
// spread over each of them by name, so that LC_CTYPE can differ. Where the environment's locale
// does not load (one not installed), the C library gives every category "C"; then LC_ALL becomes
// "C.UTF-8", the same but for the encoding. Nothing changes where the encoding is UTF-8 already.
// Call it while the process has no other thread.
void ChooseUtf8CharacterLocale();
