# Writes the characters the browser's shipped face must have: printable ASCII and every character of the
# translations drawn in Latin or Cyrillic. Run with -DLOCALE=<data/locale> -DOUT=<file>.
set(text " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~")
foreach(language en de es fr it nl pt_BR ru)
  file(READ "${LOCALE}/${language}.po" po)
  string(APPEND text "${po}")
endforeach()
file(WRITE "${OUT}" "${text}")
