// Hotel rows read again against the running windows: a reservation taken up
// by the check-in's F5 (answered Não, then Sim), its cancellation asked in the
// reservations window, and the room closing's F5 preview.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/hotel.h"
#include "pos/forms/mesas.h"

#include <platform/sys/ini.h>

#include <cstdlib>
#include <filesystem>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasLeitura3 : public testing::TeclasPDV {
protected:
  void SetUp() override {
    TeclasPDV::SetUp();
    platform::sys::TIniFile(
        platform::sys::FindFileNoCase(home.Path(), "dovuzazodav.ini"))
        .WriteString("ConfiguracaoLocal", "SINCRONIZA_XML", "S");
    // The room closing's template, as the demo station's program folder has it.
    const char *fonte = std::getenv("MV_SOURCE_DIR");
    if (!fonte)
      GTEST_SKIP() << "MV_SOURCE_DIR is not set";
    std::filesystem::copy_file(
        std::filesystem::path(fonte) / "Report" / "FechamentoHotel.rpt",
        home.Path() + "Report/FechamentoHotel.rpt",
        std::filesystem::copy_options::overwrite_existing);
  }
  static TFrmMesas &Mesas(ui::Form &f) { return dynamic_cast<TFrmMesas &>(f); }
  testing::AbreJanela Tela() { return PeloMenu("A1"); }
  static std::function<void(ui::Form &)> Quarto101() {
    return [](ui::Form &f) {
      Mesas(f).EdtMesa->SetFocus();
      EXPECT_TRUE(ui::automation::SendKeys("101{Enter}"));
    };
  }
  // The check-in as opening room 101 shows it; what follows it on the screen
  // dismissed.
  testing::AbreJanela CheckIn() {
    return [this](const std::function<void(ui::Form &)> &naJanela) {
      Tela()([&](ui::Form &f) {
        Mesas(f).EdtMesa->SetFocus();
        OnNextModal([&](ui::Form &c) { naJanela(c); });
        Messages().Answer(ui::IDYES);
        EXPECT_TRUE(ui::automation::SendKeys("101{Enter}"));
        Messages().ClearAnswers();
        DescartaModaisAlem(0);
        Fecha(f);
      });
    };
  }
};

TEST_F(TeclasLeitura3, ReservaNoCheckInEFechamento) {
  NoPrograma(
      [&](Programa &) {
        AbreODia();
        const std::string status =
            "SELECT STATUS FROM HOTEL_RESERVAS WHERE NOME_RESERVA = 'SILVA'";
        // The reservations window: "Cancela reserva" on the booked row asks,
        // Não keeps it booked.
        LinhaTecla cancela{
            "reservations: Cancela reserva answered Não", "", "",
            Efeito::Mensagem,
            "Tem certeza que deseja cancelar a reserva de \nSILVA?"};
        cancela.resposta = ui::IDNO;
        cancela.mouse = [](ui::Form &f) {
          dynamic_cast<TfrmReservas &>(f).btnCancela->Click();
        };
        cancela.confere = [this, status](ui::Form &) {
          return Um(status) == "0" ? "" : "the reservation left booked";
        };
        RodaTabela({cancela}, PelaTecla(Tela(), "EdtMesa", "{Ctrl+R}"));

        // The check-in: F5 on the room's reservation asks to take it up.
        const std::string pergunta =
            "Tem certeza que deseja dar baixa na reserva de  \nSILVA";
        LinhaTecla nao{"check-in: F5 on a reservation answered Não stays",
                       "edtSaida", "{F5}", Efeito::Mensagem, pergunta};
        nao.resposta = ui::IDNO;
        nao.confere = [](ui::Form &f) {
          return f.ModalResult() == 0 ? "" : "the check-in closed on Não";
        };
        LinhaTecla sim{"check-in: F5 on a reservation answered Sim", "edtSaida",
                       "{F5}", Efeito::Mensagem, pergunta};
        sim.resposta = ui::IDYES;
        // The guests' window the check-in hands over to, closed.
        sim.antes = [this](ui::Form &) {
          OnNextModal([](ui::Form &g) { g.Close(); });
        };
        sim.confere = [](ui::Form &f) {
          return f.ModalResult() == ui::mrOk ? ""
                                             : "the check-in not confirmed";
        };
        RodaTabela({nao, sim}, CheckIn());
        EXPECT_EQ(Um(status), "1")
            << "the reservation not taken up by the check-in";
        EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTA_CLIENTE C JOIN "
                     "MESAS_ADICIONAIS M ON M.COD = C.CONTA "
                     "WHERE C.STATUS = 0 AND M.DESCRICAO = '000101'"),
                  "1")
            << "room 101 not opened";

        // The room closing of the occupied room: F5 previews its report.
        RodaTabela({{"room closing: F5 previews", "", "{F5}", Efeito::Abre,
                     "^Fechamento do Quarto de Hotel \\| FrmPreview$"}},
                   PelaTecla(Tela(), "EdtMesa", "{F5}", Quarto101()),
                   [](ui::Form &) {});
      },
      {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
       "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL'",
       "INSERT INTO HOTEL_RESERVAS (COD_EMP, COD, DESCRICAO, NOME_RESERVA, "
       "COD_USU, DT_ENTRADA, DT_SAIDA, STATUS) "
       "SELECT 1, COD, DESCRICAO, 'SILVA', 1, CURRENT_TIMESTAMP - 1, "
       "CURRENT_TIMESTAMP + 1, 0 "
       "FROM MESAS_ADICIONAIS WHERE DESCRICAO = '000101' AND COD_EMP = 1"});
}

} // namespace
} // namespace pos
