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

// The tables screen's keys the first reading did not press: F4 clears the
// screen, F5 stores the conference on the account, F6 with nothing posted,
// Ctrl+S asks, Ctrl+B splits the table in the grid, Alt+C charges the service.
TEST_F(TeclasLeitura3, TelaDeMesas) {
  NoPrograma(
      [&](Programa &) {
        AbreODia();
        const auto abre = [this](const char *numero) {
          return [this, numero](ui::Form &f) {
            Mesas(f).EdtMesa->SetFocus();
            Messages().Answer(ui::IDYES);
            EXPECT_TRUE(
                ui::automation::SendKeys(std::string(numero) + "{Enter}"));
            Messages().ClearAnswers();
          };
        };
        const auto comItem = [abre](const char *numero) {
          return [abre, numero](ui::Form &f) {
            abre(numero)(f);
            Mesas(f).EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
          };
        };
        LinhaTecla f4{"tables: F4 clears the screen", "EdtCodPro", "{F4}",
                      Efeito::Foco, "EdtMesa"};
        f4.antes = comItem("5");
        f4.confere = [](ui::Form &f) {
          return Mesas(f).CodContaAtual == 0 ? "" : "the account still shown";
        };
        auto conta = std::make_shared<int>(0);
        LinhaTecla f5{"tables: F5 stores the conference", "EdtCodPro", "{F5}",
                      Efeito::Confere, ""};
        f5.antes = [this, comItem, conta](ui::Form &f) {
          comItem("6")(f);
          // The printer's wait window, should the machine be slow.
          OnNextModal([](ui::Form &m) { m.Close(); });
          *conta = Mesas(f).CodContaAtual;
        };
        f5.confere = [this, conta](ui::Form &) -> std::string {
          return std::stoi(Um("SELECT COALESCE(COO, 0) FROM CONTA_CLIENTE "
                              "WHERE CODIGO = " +
                              std::to_string(*conta))) > 0
                     ? ""
                     : "no COO on the account";
        };
        LinhaTecla f6 =
            Dialogo("tables: F6 with nothing posted", "EdtMesa", "{F6}",
                    "Não é possível efetuar o recebimento, não existe item "
                    "adicionado!  ");
        f6.antes = [abre, proprio = f6.antes](ui::Form &f) {
          abre("4")(f);
          proprio(f);
        };
        LinhaTecla separa{"tables: Ctrl+S in the grid asks", "MostraMesas",
                          "{Ctrl+S}", Efeito::Mensagem,
                          "Deseja Separar Mesa Selecionadas?"};
        separa.resposta = ui::IDNO;
        LinhaTecla divide{"tables: Ctrl+B splits the table", "MostraMesas",
                          "{Ctrl+B}", Efeito::Confere, ""};
        divide.antes = [](ui::Form &f) { Mesas(f).MostraMesas->SetRow(1); };
        divide.confere = [this](ui::Form &) {
          return Um("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE COD_EMP = 1 "
                    "AND DESCRICAO = '002001'") == "1"
                     ? ""
                     : "no table 2001";
        };
        LinhaTecla servico{"tables: Alt+C charges the service", "EdtCodPro",
                           "{Alt+C}", Efeito::Confere, ""};
        servico.antes = comItem("2");
        servico.confere = [](ui::Form &f) {
          return Mesas(f).DBGrid1->RowCount() > 2 ? "" : "no service item";
        };
        RodaTabela({f4, f5, f6, separa, divide, servico}, Tela());
      },
      {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
       "UPDATE PARAMETROS SET REST_USA_COMISSAO = 'N', REST_SERVICO = '2703', "
       "REST_COMISSAO = 10"});
}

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
