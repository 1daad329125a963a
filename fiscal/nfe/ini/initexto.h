#pragma once
// Value forms of the INI exchange texts (documents and events). Numbers and
// dates are written in one fixed form, the Brazilian station's ("10,5",
// "dd/mm/yyyy hh:nn:ss"), whatever the process locale; reading accepts that
// form and the regional variants the exchange forms allow.

#include <fiscal/dfe/conversao.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <string>
#include <string_view>

namespace fiscal::nfe::ini {

using platform::sys::TDateTime;

// Decimal in general format, at most 15 significant digits, "," separator.
std::string Decimal(double v);
// "." and "," are both separators; with several, only the last counts.
// False (out untouched) for an empty or malformed text.
bool TryLerDecimal(std::string_view text, double& out);
double LerDecimal(std::string_view text, double def);

// "dd/mm/yyyy"; a zero date is written as day zero, 30/12/1899.
std::string Data(TDateTime d);
// "dd/mm/yyyy hh:nn:ss", the time left out at exactly midnight.
std::string DataHora(TDateTime d);
// Empty or "0" is no date (0). Day, month and year separated by ".", "-" or
// "/" (or ISO yyyy-mm-dd), an optional time after a blank or "T", and a
// trailing "Z" or "+hh:mm"/"-hh:mm", which is ignored. Anything else raises
// platform::sys::Exception "'<text>' is not a valid date and time".
TDateTime LerDataHora(std::string_view text);
bool TryLerDataHora(std::string_view text, TDateTime& out);

// A value is one line: CR, LF, a leading "[", blanks at either end and a
// backslash that would start an escape are written as "\xHH".
std::string Escapar(std::string_view value);
// Replaces every "\x" followed by two hexadecimal digits by that character
// (codes of 128 and above as the Windows-1252 character, in UTF-8).
std::string Desescapar(std::string_view value);

// True when the text holds "[", "]" and "=": an INI text, not a file name.
bool PareceIni(std::string_view text);
// Loads the INI given as text or as a file name into ini; the values stay
// escaped until read through Ler. Refuses a text that is no INI and no plausible file name with
// "String INI informada não é válida." and a missing file with
// "Arquivo: <name> não encontrado." (EOrviException).
void CarregarIni(std::string_view iniOuArquivo, platform::sys::TMemIniFile& ini);

// The presumed-credit code of an event, strict; a single digit is taken as
// the layout's two-digit code ("5" is "05").
dfe::TcCredPres CredPresDeTexto(std::string s);

// The value of the key, unescaped; def when the key is absent.
std::string Ler(const platform::sys::TMemIniFile& ini, std::string_view sec, std::string_view key,
                std::string_view def = {});

}  // namespace fiscal::nfe::ini
