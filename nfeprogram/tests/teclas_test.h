#pragma once
// The NF-e program's key tables: MVNFe started by hand on a demo station (the
// sign-in, the company, the main window and the manager its timer opens),
// each window opened from there as the program opens it, and its keys,
// clicks and flows pressed row by row.
#include <nfeprogram/cancela_pagto.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/gerenciamento_nfe_form.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/sefaz_nfe.h>

#include <common/login_form.h>
#include <common/testing/caixa_dialogo.h>
#include <db/demo_station.h>
#include <platform/db/lookup.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/automation.h>
#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/ui/extctrls.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programa_nfe_test.h"

namespace nfeprogram::testing {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

inline constexpr const char* kChaveTeclas = "35261211222333000181550010000088021000088021";

// The sent note's XML (a golden document, its masked moments given back) and its DANFE in their folders.
inline void ArquivosDaNotaEnviada() {
    const auto& s = nfeprogram::DM()->sessao;
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(s.PastaAutorizadasNFe) +
                              std::to_string(nfeprogram::AnoDasPastasNFe(s)) + "/";
    std::filesystem::create_directories(pasta);
    // A document of the golden files, its masked moments given back.
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    ASSERT_NE(fonte, nullptr) << "MV_SOURCE_DIR (set by CTest)";
    std::ifstream golden(std::string(fonte) + "/nfeprogram/tests/golden/mesmo_estado_normal.xml", std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    for (const char* tag : {"dhEmi", "dhSaiEnt"})
        if (const auto p = xml.find(std::string("<") + tag + ">*<"); p != std::string::npos)
            xml.replace(p + std::strlen(tag) + 2, 1, "2026-05-10T10:00:00-03:00");
    std::ofstream(pasta + kChaveTeclas + "-nfe.xml", std::ios::binary) << xml;
    std::filesystem::create_directories(s.PastaPDF);
    std::ofstream(platform::sys::IncludeTrailingPathDelimiter(s.PastaPDF) + kChaveTeclas + "-nfe.pdf") << "%PDF-1.4";
}

class TeclasNFe : public ProgramaNFeTest {
protected:
    void SetUp() override {
        ProgramaNFeTest::SetUp();
        CaixasDoPrograma([this](ui::Form& f, int r) { return common::testing::CaixaDoDialogo(f, r, &titulos_); });
    }
    // The demo database, beside the program's own connection; each read sees what the program committed.
    platform::db::Database& Banco() {
        if (!banco_) {
            platform::db::ConnectionSettings cs;
            cs.database = station_.database;
            banco_ = std::make_unique<platform::db::Database>(cs);
            banco_->Open();
        }
        if (banco_->DefaultTransaction().InTransaction()) banco_->DefaultTransaction().Commit();
        return *banco_;
    }
    void Sql(const std::string& sql) { ExecutaSql(Banco(), sql); }
    std::string Um(const std::string& sql) { return platform::db::QueryString(Banco(), sql); }
    // A note of today with its state columns as SQL assignments, and one item.
    void Nota(int cod, int numero, const std::string& estado, const std::string& modelo = "55") {
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, TIPO_NOTA_FISCAL, "
            "DATA_EMISSAO_NF, COD_CLI, COD_TPV, COD_TRA, VALOR_TOTAL_NF, DEPEC, FRETE_CONTA_NF, TIPO_CLIENTE) VALUES (" +
            std::to_string(cod) + ", 1, " + std::to_string(numero) + ", '1', '" + modelo +
            "', 0, CURRENT_DATE, 2, 1, 1, 55.8, 0, '1', 'F')");
        // As the invoice form's insert leaves it: not sent.
        Sql("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = 'N', CANCELADA_NF = 'N' WHERE COD_NF = " + std::to_string(cod));
        if (!estado.empty()) Sql("UPDATE NOTA_FISCAL SET " + estado + " WHERE COD_NF = " + std::to_string(cod));
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, QUANT, UNIT, VALOR_TOTAL, CST) "
            "VALUES (" + std::to_string(cod) + ", 1, 1, 2701, 5102, 2, 27.9, 55.8, '000')");
    }
    // Payable 7010/1 of supplier 7007, paid.
    void ContaPaga() {
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (7007, 'DISTRIBUIDORA NORTE LTDA')");
        Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_FOR, VALOR_CTP, DTVENCTO_CTP, DTPAGTO_CTP, "
            "VALOR_PAGO_CTP) VALUES (7010, 1, 1, 7007, 1250.40, '2026-12-10', '2026-12-12', 1240.40)");
    }
    // The payables payment cancellation of this program's build, shown as a menu form is shown.
    static void AbreCancelaPagto(const std::function<void(ui::Form&)>& naJanela) {
        auto* f = new nfeprogram::TFrmCancelaPagto(nullptr, nfeprogram::DM()->IBDatabase());
        f->Show();
        naJanela(*f);
    }
    // One note of each state the manager's refusals read.
    void Notas() {
        const std::string enviada = std::string("CHAVE_ACESSO_NFE = '") + kChaveTeclas + "', CHAVE2 = 'NFe" + kChaveTeclas +
                                    "', PROTOCOLO_NFE = '135260000000001', STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S'";
        Nota(8801, 8801, "");
        Nota(8802, 8802, enviada);
        Nota(8803, 8803, "STATUS_INUTILIZADO = 'S'");
        Nota(8804, 8804, enviada + ", STATUS_CANCELADO = 'S'");
    }

    // MVNFe started by hand: `noGerenciador` on the manager its main window's
    // timer opens, then `naPrincipal` on the main window once the manager is
    // closed; closing the main window ends the run.
    void NoPrograma(const std::function<void(TFrmGerenciamentoNFe&)>& noGerenciador,
                    const std::function<void(TfrmNovoMenu&)>& naPrincipal = {}) {
        bool viu = false;
        ui::Timer depois(nullptr);
        depois.SetInterval(1);
        depois.SetEnabled(false);
        depois.OnTimer = [&](ui::Component&) {
            depois.SetEnabled(false);
            TfrmNovoMenu* menu = FrmNovoMenu();
            if (!menu) return;
            try {
                if (naPrincipal) naPrincipal(*menu);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the main window's steps stopped: " << e.what();
            }
            // A window a row left open would keep the run going: every other one goes first.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* outra = dynamic_cast<ui::Form*>(ui::ControlOf(w));
                    outra && outra->Widget() == w && w->isVisible() && outra != FrmNovoMenu()) {
                    ADD_FAILURE() << "left open: " << outra->Caption();
                    w->hide();
                }
            if (FrmNovoMenu()) FrmNovoMenu()->Close();
        };
        OnNextModal([&](ui::Form& f) {
            auto& login = dynamic_cast<common::TFrmLogin&>(f);
            Focus(*login.Edtsenha);
            Type(db::kDemoAdminPassword);
            OnNextModal([&](ui::Form& c) {
                auto& escolha = dynamic_cast<TFrmSelEmp&>(c);
                OnNextModal([&](ui::Form& m) {
                    auto& g = dynamic_cast<TFrmGerenciamentoNFe&>(m);
                    viu = true;
                    try {
                        noGerenciador(g);
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << "the manager's steps stopped: " << e.what();
                    }
                    depois.SetEnabled(true);
                    if (m.Showing()) m.Close();
                });
                Focus(*escolha.DBGrid1);
                PressKey(ui::VK_RETURN);
                PressKey(ui::VK_RETURN);
            });
            PressKey(ui::VK_RETURN);
        });
        // A run that never ends is a failure, not a hung test.
        ui::Timer vigia(nullptr);
        vigia.SetInterval(300000);
        vigia.OnTimer = [&](ui::Component&) {
            vigia.SetEnabled(false);
            ADD_FAILURE() << "the program did not end";
            ui::Application::EndInOrder();
        };
        vigia.SetEnabled(true);
        EXPECT_EQ(Roda({}), 0);
        vigia.SetEnabled(false);
        EXPECT_TRUE(viu);
        ui::detail::ResetTerminated();
    }

    // The manager's list on a note; false when the note is not listed.
    static bool VaiPara(TFrmGerenciamentoNFe& g, int cod) {
        for (std::size_t i = 1; i <= g.QConsNfe.RecordCount(); ++i) {
            g.QConsNfe.SetRecNo(i);
            if (g.QConsNfe.FieldByName("COD_NF").AsInteger() == cod) return true;
        }
        return false;
    }
    // The agent's click, its fault a failure.
    static void Clica(const std::string& nome, ui::automation::Botao botao = ui::automation::Botao::Esquerdo) {
        std::string why;
        if (!ui::automation::Click(nome, &why, botao)) ADD_FAILURE() << "click " << nome << ": " << why;
    }
    // A window the manager opens modally with the click on `botao`, on note `cod` (0: the period's list).
    ui::testing::AbreJanela DoGerenciador(TFrmGerenciamentoNFe& g, const std::string& botao, int cod = 0,
                                          std::function<void()> antes = {}) {
        return [this, &g, botao, cod, antes](const std::function<void(ui::Form&)>& naJanela) {
            g.paginas->SetActivePageIndex(0);
            // The fixture's notes have their code for number: listed by it, whatever their model.
            g.edtNota->SetText(cod ? std::to_string(cod) : "");
            g.BtnOkClick();
            if (cod) {
                ASSERT_TRUE(VaiPara(g, cod)) << cod;
            }
            if (antes) antes();
            OnNextModal([naJanela](ui::Form& f) { naJanela(f); });
            Clica(botao);
        };
    }
    // The invoice consult as the invoice form opens it (Tag 2): a new note of kind 3, whose
    // references show, Enter in its referenced key; `chave` gets what that key holds after.
    ui::testing::AbreJanela PelaChaveReferenciada(TFrmGerenciamentoNFe& g, std::string& chave) {
        return [this, &g, &chave](const std::function<void(ui::Form&)>& naJanela) {
            DoGerenciador(g, "Emitir NFe")([&](ui::Form& f) {
                auto& nota = dynamic_cast<TFrmNotaFiscal&>(f);
                nota.ComboTipo->SetItemIndex(3);
                nota.ComboTipoEscolhido();
                nota.Paginas->SetActivePage(nota.TabComplementares);
                nota.edtRefChave->SetFocus();
                OnNextModal(naJanela);
                std::string why;
                EXPECT_TRUE(ui::automation::SendKeys("{Enter}", &why)) << why;
                chave = nota.edtRefChave->Text();
                f.Close();
            });
        };
    }
    // The next input box answered by keys: `texto` typed, then its "Ok".
    void RespondeEntrada(const std::string& texto) {
        OnNextModal([texto](ui::Form&) {
            std::string why;
            if (!ui::automation::SendKeys(texto, &why)) ADD_FAILURE() << why;
            Clica("Ok");
        });
    }
    // The last box's title.
    std::string Titulo() const { return titulos_.empty() ? std::string() : titulos_.back(); }
    // The visible top window whose form name is `nome`.
    static ui::Form* Janela(const std::string& nome) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto* f = dynamic_cast<ui::Form*>(ui::ControlOf(w)); f && f->Widget() == w && f->Name() == nome) return f;
        return nullptr;
    }

    std::vector<std::string> titulos_;
    std::unique_ptr<platform::db::Database> banco_;
};

}  // namespace nfeprogram::testing
