#include <fiscal/dfe/fusohorario.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace fiscal::dfe;
using platform::sys::EncodeDateTime;

namespace {

class FusoHorario : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FusoHorarioConfigurado(); }
  void TearDown() override { ConfigurarFusoHorario(saved_); }
  TTimeZoneConf saved_;
};

TEST_F(FusoHorario, OffsetPorEstado) {
  struct Case { int uf; int y, m, d; const char* expected; };
  const Case cases[] = {
      {35, 2024, 5, 10, "-03:00"}, {13, 2024, 5, 10, "-04:00"}, {12, 2024, 5, 10, "-05:00"},
      {51, 2024, 5, 10, "-04:00"}, {35, 2017, 1, 10, "-02:00"}, {51, 2017, 1, 10, "-03:00"},
      {29, 2017, 1, 10, "-03:00"}, {35, 2019, 2, 16, "-02:00"}, {35, 2019, 2, 17, "-03:00"},
      {35, 2018, 11, 3, "-03:00"}, {35, 2018, 11, 4, "-02:00"}, {35, 2020, 1, 10, "-03:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatarOffset(OffsetUFMinutos(c.uf, EncodeDateTime(c.y, c.m, c.d, 12, 0, 0))), c.expected)
        << c.uf << " " << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(FusoHorario, ModosConfigurados) {
  auto dt = EncodeDateTime(2024, 5, 10, 14, 30, 0);
  ConfigurarFusoHorario({tzPCN, ""});
  EXPECT_EQ(DataHoraComFuso(dt, 13), "2024-05-10T14:30:00-04:00");
  ConfigurarFusoHorario({tzManual, "-05:00"});
  EXPECT_EQ(DataHoraComFuso(dt, 35), "2024-05-10T14:30:00-05:00");
  ConfigurarFusoHorario({tzSistema, ""});
  EXPECT_EQ(DataHoraComFuso(dt, 35).size(), 25u);
}

// The note's day as the station's clock has it, a day ahead of the state's
// near midnight, is the state's today: the emission is now, never later; an
// earlier day keeps its date at the current time.
TEST_F(FusoHorario, EmissaoDoDiaNuncaDepoisDeAgora) {
  ConfigurarFusoHorario({tzManual, "-03:00"});
  const auto agora = DataHoraNoFusoConfigurado(35);
  const double hoje = std::floor(agora);
  for (double dia : {hoje, hoje + 1, hoje + 2}) {
    const auto e = DataHoraEmissaoDoDia(dia, 35);
    EXPECT_LE(e, DataHoraNoFusoConfigurado(35)) << dia - hoje;
    EXPECT_GE(e, agora) << dia - hoje;
  }
  const auto ontem = DataHoraEmissaoDoDia(hoje - 1, 35);
  EXPECT_EQ(std::floor(ontem), hoje - 1);
}

// The machine's clock three hours ahead of the state's (a UTC machine at 22:30
// in Sao Paulo): a day stored as the machine's today is issued now, not on
// that day at the present time (three hours in the future: rejection 703).
TEST_F(FusoHorario, EmissaoDoDiaDeHojeNaMaquinaAdiantada) {
  const auto maquina = EncodeDateTime(2026, 12, 30, 1, 30, 0);
  ConfigurarFusoHorario({tzManual, FormatarOffset(platform::sys::LocalUtcOffsetMinutes(maquina) - 180)});
  platform::sys::SetFixedNow(maquina);
  const auto agora = EncodeDateTime(2026, 12, 29, 22, 30, 0);
  struct Case { double dia; double esperado; };
  const Case cases[] = {
      {platform::sys::EncodeDate(2026, 12, 30), agora},  // the machine's today (and the database's)
      {platform::sys::EncodeDate(2026, 12, 29), agora},  // the state's today
      {0, agora},
      {platform::sys::EncodeDate(2026, 12, 20), EncodeDateTime(2026, 12, 20, 22, 30, 0)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DataHoraEmissaoDoDia(c.dia, 35), c.esperado, 1.0 / 86400) << platform::sys::DateToStr(c.dia);
  platform::sys::ClearFixedNow();
}

}  // namespace
