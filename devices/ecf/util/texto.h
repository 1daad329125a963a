#pragma once
// Text helpers of the fiscal-printer layer that the platform lacks.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace devices::ecf {

// Control bytes written readably for the log: [STX], [ETX], [CR] ... and
// "[<decimal>]" for every other byte outside 32-126.
std::string StrCtrlLegivel(std::string_view bytes);

// Splits a text into lines of at most `colunas` characters, at the text's own
// line breaks and, inside a long line, at the last blank that fits (or hard).
std::vector<std::string> QuebraLinhas(std::string_view texto, int colunas);

// The fixed messages' %s / %d marks, one value per mark, in order; marks
// without a value stay as they are.
std::string FormataMsg(std::string texto, std::initializer_list<std::string> valores);

// Fits a text into lines of `colunas` characters and at most `maxLinhas` lines (0:
// no limit): cut at each line feed and after every `colunas` characters, a piece
// ending in "<" or "</" taking two more so a short tag stays whole; each line
// ends with a line feed; an empty text gives one line feed.
std::string AjustaLinhas(std::string_view texto, int colunas, int maxLinhas = 0);

// A maker's cheque layouts, one line per bank: the file the operator named
// (`arquivo`; missing, it is cleared and the error says the defaults will be
// used), else `padrao` in the program folder, else the built-in lines.
std::vector<std::string> LeModelosCheque(std::string& arquivo, const std::string& padrao,
                                         const std::vector<std::string>& embutidos);

}  // namespace devices::ecf
