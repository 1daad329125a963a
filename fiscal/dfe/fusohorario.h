#pragma once
// UTC offsets of the date-times the DF-e documents carry (dhEmi, dhRecbto):
// the machine's own offset, the offset of the issuer's state, or a fixed
// text. The document list copies its TimeZoneConf here before a document is
// written; the setting is process-wide, as the date routines are.

#include <platform/sys/datetime.h>

#include <string>
#include <string_view>

namespace fiscal::dfe {

using platform::sys::TDateTime;

enum TTimeZoneModoDeteccao : uint8_t { tzSistema, tzPCN, tzManual };

struct TTimeZoneConf {
  TTimeZoneModoDeteccao ModoDeteccao = tzSistema;
  std::string TimeZoneStr;  // "-03:00" for tzManual
};

void ConfigurarFusoHorario(const TTimeZoneConf& conf);
TTimeZoneConf FusoHorarioConfigurado();

// Offset in minutes of the state (IBGE code) at dt by the state rule:
// -04:00 AM, RR, RO, MT, MS; -05:00 AC; -03:00 the rest; one hour nearer UTC
// in MT, MS, GO, MG, ES, RJ, SP, PR, SC, RS and DF inside the summer-time
// periods of 2008 to 2019 (the last ended in February 2019).
int OffsetUFMinutos(int cUF, TDateTime dt);
// Whether the state (IBGE code) kept summer time at dt (the periods above).
bool HorarioVeraoUF(int cUF, TDateTime dt);
// Offset under the configured mode (the machine's, the state's or the fixed text).
int OffsetConfiguradoMinutos(int cUF, TDateTime dt);
// "+hh:mm" / "-hh:mm".
std::string FormatarOffset(int minutos);
// YYYY-MM-DDThh:mm:ss followed by the configured offset of the state (25 characters).
std::string DataHoraComFuso(TDateTime dt, int cUF);
// Now, moved to the configured zone when it is not the machine's own.
TDateTime DataHoraNoFusoConfigurado(int cUF);
// The issuing time of a document whose stored date is a day: now on the
// configured clock when that day is today (on that clock or the machine's) or
// none, else the day at the present clock time (never midnight).
TDateTime DataHoraEmissaoDoDia(TDateTime dia, int cUF);
// The year a number of a document stored with that day belongs to: the year of
// its issuing time above, so a row the machine dated 1 January while the state
// is still on 31 December is voided in the state's year, as its key would be.
int AnoDaNumeracaoDoDia(TDateTime dia, int cUF);

}  // namespace fiscal::dfe
