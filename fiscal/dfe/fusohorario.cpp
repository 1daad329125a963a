#include "fusohorario.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace fiscal::dfe {

namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
TTimeZoneConf& Conf() {
  static TTimeZoneConf conf;
  return conf;
}

// Day of month of the n-th Sunday (n >= 1) of month/year.
int NthSunday(int year, int month, int n) {
  TDateTime first = platform::sys::EncodeDate(year, month, 1);
  int dow = platform::sys::DayOfWeek(first);  // 1 = Sunday
  int firstSunday = 1 + (8 - dow) % 7;
  return firstSunday + 7 * (n - 1);
}

// Summer time of 2008-2019: from the third Sunday of October (the first of
// November in 2018) to the third Sunday of February, a week later in the
// carnival years 2012 and 2015.
bool HorarioVerao(TDateTime dt) {
  int y = 0, m = 0, d = 0;
  platform::sys::DecodeDate(dt, y, m, d);
  auto started = [&](int year) {
    if (year < 2008 || year > 2018) return platform::sys::EncodeDate(9999, 1, 1);
    return year == 2018 ? platform::sys::EncodeDate(2018, 11, NthSunday(2018, 11, 1))
                        : platform::sys::EncodeDate(year, 10, NthSunday(year, 10, 3));
  };
  auto ended = [&](int year) {
    int week = (year == 2012 || year == 2015) ? 4 : 3;
    return platform::sys::EncodeDate(year, 2, NthSunday(year, 2, week));
  };
  TDateTime day = std::floor(dt);
  if (day >= started(y)) return true;
  return day >= started(y - 1) && day < ended(y);
}

}  // namespace

void ConfigurarFusoHorario(const TTimeZoneConf& conf) {
  std::lock_guard<std::mutex> lock(Mutex());
  Conf() = conf;
}

TTimeZoneConf FusoHorarioConfigurado() {
  std::lock_guard<std::mutex> lock(Mutex());
  return Conf();
}

int OffsetUFMinutos(int cUF, TDateTime dt) {
  switch (cUF) {
    case 12: return -300;                     // AC
    case 13: case 14: case 11: return -240;   // AM, RR, RO
    case 51: case 50: return HorarioVerao(dt) ? -180 : -240;  // MT, MS
    case 52: case 31: case 32: case 33: case 35: case 41: case 42: case 43: case 53:
      return HorarioVerao(dt) ? -120 : -180;
    default: return -180;
  }
}

bool HorarioVeraoUF(int cUF, TDateTime dt) {
  switch (cUF) {
    case 51: case 50: case 52: case 31: case 32: case 33: case 35: case 41: case 42: case 43: case 53:
      return HorarioVerao(dt);
    default: return false;
  }
}

int OffsetConfiguradoMinutos(int cUF, TDateTime dt) {
  TTimeZoneConf conf = FusoHorarioConfigurado();
  if (conf.ModoDeteccao == tzPCN) return OffsetUFMinutos(cUF, dt);
  if (conf.ModoDeteccao == tzManual) {
    int h = 0, m = 0;
    char sign = '+';
    if (std::sscanf(conf.TimeZoneStr.c_str(), " %c%d:%d", &sign, &h, &m) == 3)
      return (sign == '-' ? -1 : 1) * (h * 60 + m);
  }
  return platform::sys::LocalUtcOffsetMinutes(dt);
}

std::string FormatarOffset(int minutos) {
  char buf[24];
  int a = std::abs(minutos) % (100 * 60);
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutos < 0 ? '-' : '+', a / 60, a % 60);
  return buf;
}

std::string DataHoraComFuso(TDateTime dt, int cUF) {
  return platform::sys::DateTimeToISO8601(dt, OffsetConfiguradoMinutos(cUF, dt));
}

TDateTime DataHoraNoFusoConfigurado(int cUF) {
  TDateTime now = platform::sys::Now();
  if (FusoHorarioConfigurado().ModoDeteccao == tzSistema) return now;
  TDateTime utc = now - platform::sys::LocalUtcOffsetMinutes(now) / 1440.0;
  TDateTime local = utc + OffsetConfiguradoMinutos(cUF, utc) / 1440.0;
  return std::round(local * 86400.0) / 86400.0;
}

TDateTime DataHoraEmissaoDoDia(TDateTime dia, int cUF) {
  const TDateTime agora = DataHoraNoFusoConfigurado(cUF);
  const double d = std::floor(dia);
  // A day stored as today by the machine's calendar or the database's (the
  // machine's zone may be ahead of the state's: UTC at 22:30 in Sao Paulo), or
  // a day ahead of the state's, is today there: an emission is never later
  // than now.
  const double hojeNaMaquina = std::floor(platform::sys::Now());
  if (dia <= 0 || d >= std::floor(agora) || d == hojeNaMaquina) return agora;
  return d + (agora - std::floor(agora));
}

int AnoDaNumeracaoDoDia(TDateTime dia, int cUF) { return platform::sys::YearOf(DataHoraEmissaoDoDia(dia, cUF)); }

}  // namespace fiscal::dfe
