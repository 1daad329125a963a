// Key rows read again on the printer's and the authority's stand-ins: the
// coupon cancellation's question, the tax rates' programming and the
// daylight-saving toggle on the station's virtual printer.
#include "pos/tests/forms/teclas.h"

#include "pos/core/impressora.h"
#include "pos/forms/configurador.h"
#include "pos/forms/ecf_programacao.h"
#include "pos/forms/leituras_mf.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/cad_rapido.h"
#include "pos/forms/caixa_valores_forms.h"
#include "pos/forms/cons_mesas.h"
#include "pos/forms/delivery.h"
#include "pos/forms/hotel.h"
#include "pos/forms/mesas.h"
#include "pos/forms/transf_mesa.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/forms/main_form.h"

#include <devices/ecf/component/ecf.h>

#include <platform/report/preview/previewform.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasLeitura6 : public testing::TeclasPDV {
protected:
    // A room opened on the rooms' screen for a walk-in guest, with an item.
    void AbreQuarto(ui::Form& f, const std::string& n) {
        auto& m = dynamic_cast<TFrmMesas&>(f);
        m.EdtMesa->SetFocus();
        Messages().Answer(ui::IDYES);
        OnNextModal([](ui::Form& v) { dynamic_cast<TfrmVerificaQuarto&>(v).btnConfirma->Click(); });
        OnNextModal([](ui::Form& h) { dynamic_cast<TfrmDadosHospedesAcompanhates&>(h).btnGravaReserva->Click(); });
        EXPECT_TRUE(ui::automation::SendKeys(n + "{Enter}"));
        Messages().ClearAnswers();
        DescartaModaisAlem(0);
        m.EdtCodPro->SetFocus();
        EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
    }
    // What the virtual printer has printed so far.
    std::uintmax_t Impresso() {
        const std::string f = platform::sys::IncludeTrailingPathDelimiter(home.Path()) + "ArquivoECF.txt";
        return std::filesystem::exists(f) ? std::filesystem::file_size(f) : 0;
    }
    // One coupon of a single item closed on the virtual printer, with its sale
    // of today as the sale screen records it; its COO.
    std::string UmCupom(Programa& p) {
        auto& e = *p.ECF;
        e.AbreCupom();
        e.VendeItem("7891000100103", "ITEM DE TESTE", "18,00", 1, 2.5, 0, "UN", "$", "D", -1);
        e.SubtotalizaCupom();
        e.EfetuaPagamento("01", 2.5);
        e.FechaCupom();
        const std::string coo = platform::util::Trim(e.NumCOO());
        Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CUPOM_FISCAL_VEN, CANCELADA_VEN, TOTAL_VEN) "
             "VALUES (9201, 1, 1, CURRENT_DATE, " + std::to_string(std::stoi(coo)) + ", 0, 2.5)"});
        return coo;
    }
};

// The last coupon's cancellation on the printer's own number: it asks, Não
// keeps the coupon and the form; Sim cancels it on the printer and marks its
// sale cancelled.
TEST_F(TeclasLeitura6, CancelamentoDoUltimoCupom) {
    NoPrograma([&](Programa& p) {
        const std::string coo = UmCupom(p);
        const std::string pergunta = "Confirma o Cancelamento do Cupom: " + coo + " ?";
        const std::string venda = "SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = 9201";
        LinhaTecla nao = Dialogo("coupon cancellation: Confirma on the last coupon answered Não", "Button1", "{Enter}",
                                 pergunta, false);
        nao.confere = [this, venda, proprio = nao.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            if (!f.Showing() || f.ModalResult() != 0) return "the form closed";
            return Um(venda) == "0" ? "" : "the sale cancelled";
        };
        LinhaTecla sim = Dialogo("coupon cancellation: Confirma on the last coupon answered Sim", "Button1", "{Enter}",
                                 pergunta);
        sim.confere = [this, &p, venda, proprio = sim.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            if (Um(venda) != "1") return "the sale not cancelled";
            return p.ECF->Estado() == devices::ecf::TOrviECFEstado::estLivre ? "" : "the printer not free";
        };
        RodaTabela({nao, sim}, PeloMenu("L006"));
    });
}

// The tax rates programmed on the printer: Programar asks and, on Sim, the
// rate is in the printer's table that Ler Aliq. shows; the daylight-saving
// Habilitar turns the printer's state whatever it was.
TEST_F(TeclasLeitura6, AliquotasEHorarioDeVerao) {
    NoPrograma([&](Programa& p) {
        const auto taxa = [](bool iss) {
            return [iss](ui::Form& f) {
                auto& a = dynamic_cast<TFrmAliquota&>(f);
                a.EdtAliq->SetValue(iss ? 5 : 12);
                (iss ? a.RdgISS : a.RdgICMS)->SetChecked(true);
            };
        };
        LinhaTecla nao{"tax rates: Programar answered Não", "BtnGravar", "{Enter}", Efeito::Confere, ""};
        auto visto = std::make_shared<std::string>();
        nao.antes = [this, taxa, visto](ui::Form& f) {
            taxa(false)(f);
            Responde(visto, false)(f);
        };
        nao.confere = [visto, &p](ui::Form&) -> std::string {
            if (*visto != "Confirma a programação da alíquota ") return "asked \"" + *visto + "\"";
            return p.Fiscal->RetornoAliquotasECF().find("T1200") == std::string::npos ? "" : "programmed on Não";
        };
        const auto programa = [this, taxa](bool iss, const char* linha) {
            LinhaTecla l{std::string("tax rates: Programar answered Sim, ") + (iss ? "ISS" : "ICMS"), "BtnGravar",
                         "{Enter}", Efeito::Confere, ""};
            auto v = std::make_shared<std::string>();
            l.antes = [this, taxa, iss, v](ui::Form& f) {
                taxa(iss)(f);
                Responde(v, true)(f);
            };
            const std::string procurado = linha;
            l.confere = [procurado](ui::Form& f) -> std::string {
                auto& a = dynamic_cast<TFrmAliquota&>(f);
                a.BtnLe->Click();
                return a.Memo1->Text().find(procurado) != std::string::npos ? "" : "the table read: " + a.Memo1->Text();
            };
            return l;
        };
        RodaTabela({nao, programa(false, "T1200"), programa(true, "S0500")}, PeloMenu("L011"));

        auto antes = std::make_shared<bool>();
        LinhaTecla verao{"daylight saving: Enter on Habilitar", "BtnHabilitar", "{Enter}", Efeito::Confere, ""};
        verao.antes = [&p, antes](ui::Form&) { *antes = p.ECF->ECF().GetHorarioVerao(); };
        verao.confere = [&p, antes](ui::Form& f) -> std::string {
            if (p.ECF->ECF().GetHorarioVerao() == *antes) return "the printer's state not turned";
            const auto& h = dynamic_cast<TFrmHorarioVerao&>(f);
            const std::string era = *antes ? "Impressora programada para horário de verão"
                                           : "Impressora não programada para horário de verão";
            return h.MemoStatus->Text() == era ? "" : "the status read again: " + h.MemoStatus->Text();
        };
        RodaTabela({verao, verao}, PeloMenu("L009"));  // on, and off again
    });
}

// The MFD file's "Gravar Arquivo" and the fiscal-memory reading's "Imprimir"
// on the station's virtual printer, which keeps no fiscal memory: its refusal
// reaches the user once, nothing is written or printed; a register without a
// detail memory gets only "Função não Suportada..." and "Processo Concluído".
TEST_F(TeclasLeitura6, ArquivoMFDEImpressaoDaLeitura) {
    NoPrograma([&](Programa& p) {
        P().DM->config.PastaPAF = dados.Path() + "paf6/";
        std::filesystem::create_directories(P().DM->config.PastaPAF);
        const std::string arquivo = P().DM->config.PastaPAF + "MFD_DATA.txt";
        const std::string recusa = "A impressora ECFVirtual não tem memória fiscal: não há leitura da memória fiscal "
                                   "nem espelho ou arquivo da MFD.";
        auto vistos = std::make_shared<std::vector<std::string>>();
        auto antes = std::make_shared<std::uintmax_t>();
        const auto mensagens = [this, vistos, antes, arquivo](std::vector<std::string> esperadas) {
            return [this, vistos, antes, arquivo, esperadas](ui::Form&) -> std::string {
                DescartaModaisAlem(0);
                if (*vistos != esperadas) {
                    std::string t;
                    for (const auto& v : *vistos) t += "\"" + v + "\" ";
                    return "shown: " + t;
                }
                if (std::filesystem::exists(arquivo)) return "a file written";
                return Impresso() == *antes ? "" : "something printed";
            };
        };
        const auto registra = [this, vistos, antes](int n) {
            return [this, vistos, antes, n](ui::Form& f) {
                *antes = Impresso();
                Registra(vistos, n + 1)(f);  // one more, to catch a message too many
            };
        };
        LinhaTecla com{"MFD file: Enter on Gravar Arquivo, a register with a detail memory", "BtnGravarEspelho",
                       "{Enter}", Efeito::Confere, ""};
        com.antes = registra(1);
        com.confere = mensagens({recusa});
        LinhaTecla sem{"MFD file: Enter on Gravar Arquivo, a register without a detail memory", "BtnGravarEspelho",
                       "{Enter}", Efeito::Confere, ""};
        sem.antes = [&p, proprio = registra(2)](ui::Form& f) {
            p.DM->sessao.EcfMFD = false;  // what the start-up reads from a register of ECF_MFD "N"
            proprio(f);
        };
        sem.confere = mensagens({"Função não Suportada pelo Modelo de ECF utilizado", "Processo Concluído"});
        RodaTabela({com, sem}, PeloMenuFiscal("BtnArquivoMFD"));

        LinhaTecla datas{"fiscal memory reading: Enter on Imprimir by dates", "BtnImprimir", "{Enter}",
                         Efeito::Confere, ""};
        datas.antes = [registra](ui::Form& f) {
            dynamic_cast<TFrmLMF&>(f).RdgPeriodoClick();
            registra(1)(f);
        };
        datas.confere = mensagens({recusa});
        LinhaTecla crz{"fiscal memory reading: Enter on Imprimir by counters", "BtnImprimir", "{Enter}",
                       Efeito::Confere, ""};
        crz.antes = [registra](ui::Form& f) {
            auto& l = dynamic_cast<TFrmLMF&>(f);
            l.RdgCRZClick();
            l.EdtCRZInicial->SetText("1");
            l.EdtCRZFinal->SetText("1");
            registra(1)(f);
        };
        crz.confere = mensagens({recusa});
        RodaTabela({datas, crz}, PeloMenuFiscal("BtnLMFC"));
    }, {"UPDATE CAIXA SET ECF_MFD = 'S'"});
}

// The configurator opened from the main window's options, to its end on a
// new register: "Configurar Caixa" asks the NFC-e data, configures the
// printer and goes to the additional options; "Concluir" writes the files,
// announces them and closes; "Voltar" starts again from the password;
// "Limpar a Base de Dados" clears the company's indices once confirmed.
TEST_F(TeclasLeitura6, ConfiguradorNovoCaixa) {
    NoPrograma([&](Programa& p) {
        const auto conectado = ConfiguradorConectado;
        // The NFC-e data of the new register (a series of its own), then the
        // non-fiscal printer's warning on its first use, answered Sim.
        auto nfce = std::make_shared<std::string>();
        const auto dadosNFCe = [this, nfce](const std::string& serie) {
            nfce->clear();
            OnNextModal([nfce, serie](ui::Form& d) {
                auto& n = dynamic_cast<gerenciador::TfrmConfigNFCe&>(d);
                *nfce = n.Caption();
                n.edtNFCE_SERIE->SetText(serie);
                n.edtNFCE_NUMERO->SetText("1");
                n.Confirmar->Click();
            });
            OnNextModal([](ui::Form& d) {
                if (auto* m = dynamic_cast<common::TfrmDialog*>(&d)) m->SimClick();
                else d.Close();
            });
        };
        const std::string caixa2 = "SELECT TRIM(DESC_CAI) || ' ' || TRIM(ECF_MFD) || ' ' || NFCE_SERIE FROM CAIXA "
                                   "WHERE COD_EMP = 1 AND COD_CAI = 2";
        LinhaTecla novo{"configurator: Enter on Configurar Caixa of a new register", "btnGravaCaixa", "{Enter}",
                        Efeito::Confere, ""};
        novo.antes = [conectado, dadosNFCe](ui::Form& f) {
            conectado(f);
            dynamic_cast<TfrmPrincipal&>(f).edtNumCaixa->SetText("2");
            dadosNFCe("2");
        };
        novo.confere = [this, nfce, caixa2](ui::Form& f) -> std::string {
            const auto& c = dynamic_cast<TfrmPrincipal&>(f);
            if (*nfce != "Configuração NFCe") return "the NFC-e data not asked (" + *nfce + ")";
            if (Um(caixa2) != "CAIXA 002 S 2") return "register 2 stored as \"" + Um(caixa2) + "\"";
            return c.Paginas->ActivePage() == c.Adicionais ? "" : "on the page " + c.Paginas->ActivePage()->Name();
        };
        LinhaTecla conclui = Dialogo("configurator: Enter on Concluir", "sSpeedButton4", "{Enter}",
                                     "Arquivo Gravado com Sucesso em:\rMVPDvGen.txt");
        conclui.antes = [conectado, dadosNFCe, proprio = conclui.antes](ui::Form& f) {
            auto& c = dynamic_cast<TfrmPrincipal&>(f);
            conectado(f);
            c.edtNumCaixa->SetText("3");
            dadosNFCe("3");
            c.btnGravaCaixa->Click();
            c.rgtef->SetItemIndex(0);
            proprio(f);
        };
        const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(p.DM->Pasta);
        // The program beside its settings, as on a station: its MD5 goes into the files.
        std::filesystem::copy_file(MV_MVNFCE_EXE, pasta + "MVNFCe", std::filesystem::copy_options::overwrite_existing);
        // The opener's last step once the configurator closed.
        auto aviso = std::make_shared<std::string>();
        conclui.confere = [this, pasta, aviso, proprio = conclui.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            OnNextModal([aviso](ui::Form& d) {
                *aviso = TextoDe(d);
                d.Close();
            });
            if (!r.empty()) return r;
            if (f.Showing() && f.ModalResult() == 0) return "the configurator left open";
            for (const char* arq : {"MVPDvGen.txt", "config_paf.mvpdv"})
                if (!platform::sys::FileExists(platform::sys::FindFileNoCase(pasta, arq))) return std::string("no ") + arq;
            return Um("SELECT TEF_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 3") == "N" ? "" : "the TEF of register 3";
        };
        LinhaTecla volta{"configurator: Enter on Voltar", "sSpeedButton2", "{Enter}", Efeito::Confere, ""};
        volta.antes = [conectado](ui::Form& f) {
            auto& c = dynamic_cast<TfrmPrincipal&>(f);
            conectado(f);
            c.VaiPara(c.SelImpressora);  // no step goes there
        };
        volta.confere = [](ui::Form& f) -> std::string {
            const auto& c = dynamic_cast<TfrmPrincipal&>(f);
            if (c.Paginas->ActivePage() != c.Default) return "on the page " + c.Paginas->ActivePage()->Name();
            if (!c.edtSenha->Text().empty()) return "the password kept";
            return c.edtEmpresa->Items().Count() == 0 ? "" : "the companies kept";
        };
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla limpa{"configurator: Enter on Limpar a Base de Dados answered Sim", "btnLimpa", "{Enter}",
                         Efeito::Confere, ""};
        limpa.antes = [this, conectado, vistos](ui::Form& f) {
            conectado(f);
            Registra(vistos, 3)(f);
        };
        limpa.confere = [this, vistos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            if (vistos->size() != 3 || vistos->back().rfind("Base de dados limpa. Cópia de segurança em:\r", 0) != 0) {
                std::string t;
                for (const auto& v : *vistos) t += "\"" + v + "\" ";
                return "shown: " + t;
            }
            return Um("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_EMP = 1") == "0" ? "" : "the indices left";
        };
        RodaTabela({novo, volta, limpa, conclui}, PeloMenu("CFG1"));
        EXPECT_EQ(*aviso, "Reinicie o programa para usar a nova configuração.") << "the main window after Concluir";
    });
}

// The tables screen's Ctrl+J to a table that does not exist: the number
// asked, "Mesa de destino não existe", no table joined.
TEST_F(TeclasLeitura6, JuntarMesaInexistente) {
    NoPrograma([&](Programa&) {
        AbreODia();
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla junta{"tables: Ctrl+J to a table that does not exist", "MostraMesas", "{Ctrl+J}", Efeito::Confere,
                         ""};
        junta.antes = [this, vistos](ui::Form&) {
            vistos->clear();
            OnNextModal([vistos](ui::Form& d) {
                vistos->push_back(d.Caption());
                EXPECT_TRUE(ui::automation::SendKeys("999{Enter}"));
            });
            OnNextModal([vistos](ui::Form& d) {
                vistos->push_back(TextoDe(d));
                d.Close();
            });
        };
        junta.confere = [this, vistos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            const std::vector<std::string> esperados{"Juntar Mesa", "Mesa de destino não existe"};
            if (*vistos != esperados) {
                std::string t;
                for (const auto& v : *vistos) t += "\"" + v + "\" ";
                return "shown: " + t;
            }
            return Um("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE JUNTA IS NOT NULL") == "0" ? "" : "a table joined";
        };
        RodaTabela({junta}, PeloMenu("A1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// Ctrl+E on a delivery order answered Sim prints its ticket in the frame of
// the receipt's width: the frame's template is what the station's set-up
// copies into Report/ beside the program; without it, the message says so.
TEST_F(TeclasLeitura6, TicketDeEntregaImpresso) {
    NoPrograma([&](Programa& p) {
        AbreODia();
        auto primeira = std::make_shared<bool>(true);
        const auto abre61 = [this, primeira](ui::Form& f) { AbreDelivery61(f, *primeira); };
        const std::string modelo = platform::sys::IncludeTrailingPathDelimiter(p.DM->Pasta) + "Report/TituloRodape40.rpt";
        std::filesystem::remove(modelo);
        LinhaTecla sem{"tables: Ctrl+E answered Sim, the station without the ticket's frame", "EdtCodGarcon",
                       "{Ctrl+E}", Efeito::Mensagem, "Arquivo TituloRodape40.rpt não encontrado!"};
        sem.antes = [this, abre61](ui::Form& f) {
            abre61(f);
            Messages().Answer(ui::IDYES);  // "Deseja imprimir as informações de entrega agora?"
        };
        LinhaTecla com{"tables: Ctrl+E answered Sim, the frame installed", "EdtCodGarcon", "{Ctrl+E}",
                       Efeito::Confere, ""};
        auto vistos = std::make_shared<std::vector<std::string>>();
        com.antes = [this, abre61, modelo, vistos](ui::Form& f) {
            const char* fonte = std::getenv("MV_SOURCE_DIR");
            ASSERT_NE(fonte, nullptr) << "run through CTest";
            std::filesystem::copy_file(std::filesystem::path(fonte) / "Report" / "TituloRodape40.rpt", modelo,
                                       std::filesystem::copy_options::overwrite_existing);
            // Sent out again: the order back with the kitchen.
            Sql({"UPDATE CONTA_CLIENTE SET STATUS = 0 WHERE CONTA = 61 AND COD_EMP = 1"});
            abre61(f);
            Messages().Answer(ui::IDYES);
            Registra(vistos, 1)(f);  // what a failure would show
        };
        com.confere = [this, vistos](ui::Form&) -> std::string {
            Messages().ClearAnswers();
            DescartaModaisAlem(0);
            return vistos->empty() ? "" : "shown: " + vistos->front();
        };
        RodaTabela({sem, com}, PeloMenu("A1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET DELIVERY = 'S' WHERE COD_EMP = 1",
        "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (61, 1, 'S', '000061')"});
}

// The transfer (F8 of the rooms' screen) in a hotel: named for rooms, no
// single-item transfer; everything to an occupied room is refused with the
// window open; to a free room it asks, moves the guest and leaves the old
// room waiting for cleaning.
TEST_F(TeclasLeitura6, TransferenciaDeQuarto) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // Rooms 5 and 6 opened for walk-in guests, each with an item.
        const auto abertos = [this](ui::Form& f) {
            auto& m = dynamic_cast<TFrmMesas&>(f);
            for (const char* n : {"5", "6"}) AbreQuarto(f, n);
            m.EdtMesa->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("{F4}"));
            m.EdtMesa->SetFocus();
        };
        const auto numeros = [](const char* origem, const char* destino) {
            return [origem, destino](ui::Form& f) {
                auto& t = dynamic_cast<TFrmTransfMesa&>(f);
                t.EdtOrigem->SetText(origem);
                t.EdtDestino->SetText(destino);
                t.BtnOKClick();
            };
        };
        LinhaTecla nome{"rooms' transfer: named for rooms", "", "", Efeito::Confere, ""};
        nome.confere = [](ui::Form& f) -> std::string {
            const auto& t = dynamic_cast<TFrmTransfMesa&>(f);
            if (t.Caption() != "Transferência de Quarto") return "captioned " + t.Caption();
            return t.BtnTransfItem->Visible() ? "Transferir Item shown" : "";
        };
        LinhaTecla ocupado = Dialogo("rooms' transfer: Enter on Transferir Tudo to an occupied room", "BtnTransfTudo",
                                     "{Enter}", "Quarto de Destino está ocupado!");
        ocupado.antes = [numeros, proprio = ocupado.antes](ui::Form& f) {
            numeros("5", "6")(f);
            proprio(f);
        };
        ocupado.confere = [proprio = ocupado.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return f.Showing() && f.ModalResult() == 0 ? "" : "the window closed";
        };
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla livre{"rooms' transfer: Enter on Transferir Tudo to a free room", "BtnTransfTudo", "{Enter}",
                         Efeito::Confere, ""};
        livre.antes = [this, numeros, vistos](ui::Form& f) {
            numeros("5", "79")(f);
            Registra(vistos, 2)(f);
            Messages().Clear();
            Messages().Answer(ui::IDYES);
        };
        livre.confere = [this, vistos](ui::Form& f) -> std::string {
            Messages().ClearAnswers();
            DescartaModaisAlem(0);
            if (Messages().Shown().empty() || Messages().Shown().front().text != "Confirma a transferência de Quarto?")
                return "not asked \"Confirma a transferência de Quarto?\"";
            const std::vector<std::string> esperados{"Troca efetuada com sucesso"};
            if (*vistos != esperados) {
                std::string t;
                for (const auto& v : *vistos) t += "\"" + v + "\" ";
                return "shown: " + t;
            }
            if (f.Showing() && f.ModalResult() == 0) return "the window left open";
            return Um("SELECT CONTA_DESTINO FROM QUARTO_LIMPEZA WHERE CONTA = 5") == "79" ? ""
                                                                                       : "room 5 not waiting for cleaning";
        };
        RodaTabela({nome, ocupado, livre}, PelaTecla(PeloMenu("A1"), "EdtMesa", "{F8}", abertos));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL'",
        // Every room with the hotel's daily rate (what Configuração Hotel sets per room).
        "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (79, 1, 'N', '000079')",
        "UPDATE MESAS_ADICIONAIS SET COD_PRO = 2710 WHERE COD_EMP = 1"});
}

// The rooms' accounts (F7 of the rooms' screen): "Imprimir 2º Via do
// Fechamento" on a room still open is refused; on a closed room it shows the
// closing again from the template the station's set-up installs, and says so
// when the template is missing.
TEST_F(TeclasLeitura6, SegundaViaDoQuarto) {
    NoPrograma([&](Programa& p) {
        AbreODia();
        const std::string modelo = platform::sys::IncludeTrailingPathDelimiter(p.DM->Pasta) + "Report/FechamentoHotel.rpt";
        // Room 5 closed today (its stay paid), room 6 still open.
        const auto quartos = [this](ui::Form& f) {
            AbreQuarto(f, "5");
            AbreQuarto(f, "6");
            dynamic_cast<TFrmMesas&>(f).EdtMesa->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("{F4}"));
            Sql({"UPDATE CONTA_CLIENTE SET STATUS = 1, DATA_FECHAMENTO = CURRENT_DATE, HORA_FECHAMENTO = CURRENT_TIME "
                 "WHERE CONTA = 5 AND STATUS = 0"});
            dynamic_cast<TFrmMesas&>(f).EdtMesa->SetFocus();
        };
        // The row of room `quarto` in the list of `botao`.
        const auto naLinha = [](const char* botao, const char* quarto) {
            return [botao, quarto](ui::Form& f) {
                auto& c = dynamic_cast<TFrmConsMesasAbertas&>(f);
                (std::string(botao) == "BtnFechadas" ? c.BtnFechadas : c.BtnAbertas)->Click();
                for (int r = 1; r < c.DBGrid1->RowCount(); ++r)
                    if (platform::util::Trim(c.DBGrid1->Cells(0, r)).find(quarto) != std::string::npos) {
                        c.DBGrid1->SetRow(r);
                        return;
                    }
                ADD_FAILURE() << "room " << quarto << " not listed";
            };
        };
        const auto reimprime = [](ui::Form& f) { dynamic_cast<TFrmConsMesasAbertas&>(f).I1->Click(); };
        LinhaTecla aberto = Dialogo("rooms' accounts: second copy of an open room", "", "",
                                    "Impressão da 2º via apenas para os quartos que foram fechados!");
        aberto.antes = [naLinha, proprio = aberto.antes](ui::Form& f) {
            naLinha("BtnAbertas", "6")(f);
            proprio(f);
        };
        aberto.mouse = reimprime;
        LinhaTecla semModelo = Dialogo("rooms' accounts: second copy of a closed room, no template", "", "",
                                       "Arquivo FechamentoHotel.rpt não encontrado!");
        semModelo.antes = [naLinha, modelo, proprio = semModelo.antes](ui::Form& f) {
            std::filesystem::remove(modelo);
            naLinha("BtnFechadas", "5")(f);
            proprio(f);
        };
        semModelo.mouse = reimprime;
        const auto pdfs = [&p]() {
            std::size_t n = 0;
            if (std::filesystem::is_directory(p.PastaPDF))
                for (const auto& e : std::filesystem::directory_iterator(p.PastaPDF))
                    n += e.path().filename().string().rfind("Recibos", 0) == 0;
            return n;
        };
        auto vistos = std::make_shared<std::vector<std::string>>();
        auto antes = std::make_shared<std::size_t>();
        const auto segunda = [this, &p, naLinha, modelo, vistos, antes, pdfs, reimprime](bool previa) {
            LinhaTecla l{std::string("rooms' accounts: second copy of a closed room, ") +
                             (previa ? "the preview switch on" : "printed"),
                         "", "", Efeito::Confere, ""};
            l.antes = [this, &p, naLinha, modelo, vistos, antes, pdfs, previa](ui::Form& f) {
                const char* fonte = std::getenv("MV_SOURCE_DIR");
                ASSERT_NE(fonte, nullptr) << "run through CTest";
                std::filesystem::copy_file(std::filesystem::path(fonte) / "Report" / "FechamentoHotel.rpt", modelo,
                                           std::filesystem::copy_options::overwrite_existing);
                p.DM->config.FRXsVisualiza = previa;  // what the start-up reads from [IMPRESSAO_FRX] FRXsVisualiza
                naLinha("BtnFechadas", "5")(f);
                *antes = pdfs();
                vistos->clear();
                OnNextModal([vistos](ui::Form& d) {
                    vistos->push_back(dynamic_cast<platform::report::PreviewForm*>(&d) ? "preview" : TextoDe(d));
                    d.Close();
                });
            };
            l.mouse = reimprime;
            l.confere = [this, &p, vistos, antes, pdfs, previa](ui::Form&) -> std::string {
                DescartaModaisAlem(0);
                p.DM->config.FRXsVisualiza = false;
                if (previa)
                    return *vistos == std::vector<std::string>{"preview"}
                               ? ""
                               : "shown: " + (vistos->empty() ? std::string("nothing") : vistos->front());
                if (!vistos->empty()) return "shown: " + vistos->front();
                return pdfs() > *antes ? "" : "nothing printed in " + p.PastaPDF;
            };
            return l;
        };
        RodaTabela({aberto, semModelo, segunda(false), segunda(true)}, PelaTecla(PeloMenu("A1"), "EdtMesa", "{F7}", quartos));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL'",
        "UPDATE MESAS_ADICIONAIS SET COD_PRO = 2710 WHERE COD_EMP = 1"});
}

// The station with the tax-service simulator beside it, as scripts/demo sets
// it up: started before the program, which reads its settings at start-up.
class TeclasLeitura6Sefaz : public TeclasLeitura6 {
protected:
    void SetUp() override {
        TeclasLeitura6::SetUp();
        if (!HasFatalFailure()) IniciaSefaz();
    }
};

// The certificate form's "Consulta WebService" asks the simulator and shows
// its status; the settings it saved stay after "Cancela e Fecha".
TEST_F(TeclasLeitura6Sefaz, ConsultaWebService) {
    NoPrograma([&](Programa&) {
        const std::string csc = "SELECT COALESCE(NFCE_ID_TOKEN, '') FROM PARAMETROS WHERE COD_EMP = 1";
        LinhaTecla consulta = Dialogo("certificate: Enter on Consulta WebService", "AdvGlowButton1", "{Enter}",
                                      "Status NFCe : Serviço em Operação(107)");
        consulta.antes = [proprio = consulta.antes](ui::Form& f) {
            dynamic_cast<gerenciador::Tfconfiguracertificado&>(f).edtSENHA_CERTIFICADO->SetText("000007");
            proprio(f);
        };
        consulta.confere = [this, csc, proprio = consulta.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            dynamic_cast<gerenciador::Tfconfiguracertificado&>(f).Button2->Click();
            return Um(csc) == "000007" ? "" : "the CSC's id not kept: " + Um(csc);
        };
        RodaTabela({consulta}, PeloMenu("C2"));
    });
}

// The pending sends to their ends at the simulator: "Enviar Notas Pendentes"
// authorises a sale whose NFC-e was never sent, the voiding voids another's
// number; each time, no document left pending, the form closes.
TEST_F(TeclasLeitura6Sefaz, EnviarNotasPendentes) {
    NoPrograma([&](Programa&) {
        const auto pendentes = Modal([] {
            gerenciador::TfEnvioPendentes f;
            f.VerificaPendentes(platform::sys::Date());
        });
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla envia{"pending sends: Enter on Enviar Notas Pendentes", "AdvGlowButton2", "{Enter}",
                         Efeito::Confere, ""};
        envia.antes = [this, vistos](ui::Form& f) {
            Registra(vistos, 4)(f);  // what the sending shows, answered by default
            Messages().Clear();
        };
        envia.confere = [this, vistos](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            std::string t;
            for (const auto& v : *vistos) t += "\"" + v + "\" ";
            for (const auto& m : Messages().Shown()) t += "[" + m.text + "] ";
            const std::string prot = Um("SELECT TRIM(COALESCE(NFCE_PROTOCOLO, '')) FROM VENDAS WHERE COD_VEN = 9301");
            if (prot.empty()) return "not authorised; shown: " + t;
            if (f.Showing() && f.ModalResult() == 0) return "the form left open; shown: " + t;
            // The next row's pending number, once this send is over.
            Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, COD_VEND, "
                 "COD_TPV, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, CHAVE_NFCE, NFCE_SERIE, NFCE_NUM, NFCE_CANCELADA, "
                 "INUTILIZADA, OFFLINE) VALUES (9302, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1, 1, 1, 5, 0, 0, '', 1, "
                 "202, 'N', 0, 1)"});
            return "";
        };
        // The voiding of the selected number (a second pending sale): the
        // simulator voids it, "Numeração Iutilizada", the row keeps the voiding's
        // identifier and, nothing left pending, the form closes.
        LinhaTecla inutiliza{"pending sends: Enter on Inutilizar Numeração da NFC-e Selecionada", "btnInutilizar",
                             "{Enter}", Efeito::Confere, ""};
        inutiliza.antes = Registra(vistos, 3);
        inutiliza.confere = [this, vistos](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            std::string t;
            for (const auto& v : *vistos) t += "\"" + v + "\" ";
            if (vistos->empty() || vistos->front() != "Numeração Iutilizada") return "shown: " + t;
            const std::string v = Um("SELECT INUTILIZADA || ' ' || CHAR_LENGTH(TRIM(CHAVE_NFCE)) FROM VENDAS "
                                     "WHERE COD_VEN = 9302");
            if (v != "1 41") return "the sale stored as " + v;
            return f.Showing() && f.ModalResult() == 0 ? "the form left open" : "";
        };
        RodaTabela({envia, inutiliza}, pendentes);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', NFCE_SERIE = 1",
        // A sale of today whose NFC-e was numbered and never sent.
        "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, COD_VEND, COD_TPV, "
        "TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, CHAVE_NFCE, NFCE_SERIE, NFCE_NUM, NFCE_CANCELADA, INUTILIZADA, OFFLINE) "
        "VALUES (9301, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 1, 1, 1, 1, 27.90, 0, 0, '', 1, 201, 'N', 0, 1)",
        "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO, "
        "VENDA_CANCELADA) VALUES (9301, 1, 1, 2701, 1, 1, 27.90, 0, 0, 0)",
        "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9301, 1, 27.90)"});
}

}  // namespace
}  // namespace pos
