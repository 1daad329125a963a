#include "pos/startup.h"

#include "pos/core/consulta.h"
#include "pos/core/estacao_unica.h"
#include "pos/core/nfce.h"
#include "pos/core/sessao.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/configurador.h"
#include "pos/forms/escala.h"
#include "pos/forms/fechamento_comum.h"
#include "pos/forms/login_form.h"
#include "pos/forms/itens_venda.h"
#include "pos/forms/mesas.h"
#include "pos/forms/ped_janelas.h"
#include "pos/forms/porta.h"
#include "pos/forms/self_service.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/forms/janelas.h"
#include "pos/paf/movimento.h"

#include <common/alterar_senha.h>
#include <common/conta_banco.h>
#include <common/dialog.h>
#include <common/direito_usuario.h>
#include <common/lookup_form.h>
#include <common/program_shell.h>
#include <common/text_helpers.h>
#include <devices/ecf/emulated/ecfnaofiscal.h>
#include <devices/ecf/util/pausa.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/net/conexao.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <cstdlib>
#include <utility>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

Parametros LeParametros(const std::vector<std::string>& args) {
    Parametros p;
    if (args.size() > 0) p.ParamUsuario = args[0];
    if (args.size() > 1) p.ParamSenha = args[1];
    if (args.size() > 2) p.ParamArquivoVenda = args[2];
    return p;
}

Parametros LeParametros(int argc, char** argv) {
    return LeParametros(argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{});
}

platform::db::ConnectionSettings Conexao(const std::string& pasta) {
    sys::TIniFile ini(sys::FindFileNoCase(pasta, "dovuzazodav.ini"));
    platform::db::ConnectionSettings s;
    // SERVIDOR and CaminhoBanco read as every program of the station reads them.
    s.database = platform::db::DatabaseName(common::LeLocalDoBanco(ini));
    // The settings' database account, as the back office uses it.
    common::AplicaContaDoBanco(ini, s);
    return s;
}

void LigaVendaPreVenda(TFiscalECF& ecf, TProcedimentosFiscais& f) {
    ecf.VendaPreVenda.AbreVenda = [&f](int coo, int ccf, int cliente, int vendedor, int tipoVenda) {
        return f.AbreVendaFiscal(coo, ccf, 0, cliente, vendedor, tipoVenda, 1);
    };
    ecf.VendaPreVenda.RegistraItem = [&f](int codVenda, int produto, int ordem, int vendedor, int cancelado,
                                          Currency quant, Currency valor, Currency desconto) {
        return f.RegistraItemFiscal(codVenda, produto, ordem, vendedor, cancelado, 1, quant, valor, desconto, "$", false);
    };
    ecf.VendaPreVenda.AtualizaTotal = [&f](int codVenda, const std::string& nome, const std::string& cnpj,
                                           Currency total) { f.AtualizaTotalVenda(codVenda, nome, cnpj, Currency(), total); };
    ecf.VendaPreVenda.EstornaEstoque = [&f](int codVenda) { f.EstoqueVenda().EstornaItens(codVenda); };
}

namespace {

void Mostra(const std::string& texto, const std::string& titulo, const std::string& tipo) {
    common::MensagemDialogo(texto, titulo, tipo);
}

// A wait window with its text in front, or hidden for "".
template <class Rotulo> void MostraEspera(ui::Form& f, Rotulo& rotulo, const std::string& texto) {
    if (texto.empty()) {
        f.Hide();
        return;
    }
    rotulo.SetCaption(texto);
    f.Show();
    f.BringToFront();
    ui::Application::ProcessMessages();
}

// The DANFCe as the data module sets it up, and the sale's procedures. Until
// a receipt printer is configured the DANFCe goes to a PDF in the company's
// PDF folder.
void ConfiguraVenda(Programa& p, const PastasNFCe& pastas) {
    auto& d = *(p.DANFCe = std::make_unique<fiscal::nfe::danfe::TOrviNFeDANFCeFortes>());
    d.MostraPreview = false;
    d.ImprimeItens = true;
    d.ImprimeDescAcrescItem = true;
    d.SetImprimeEmUmaLinha(true);
    d.ImprimeQRCodeLateral = true;
    d.ImprimeLogoLateral = true;
    d.ImprimeNomeFantasia = true;
    d.ImprimeTotalLiquido = true;
    d.Sistema = "MVNFCe v4.0";
    d.Site = config::LeSoftwareHouse(p.DM->Pasta).Site;
    d.setPathPDF(pastas.PDF);
    auto& f = *(p.Procedimentos = std::make_unique<TProcedimentosFiscais>(*p.DM, *p.Fiscal, *p.NFCe));
    f.PastaEnvioRetorno = pastas.EnvioRetorno;
    f.ConfiguraNFCe = [&p] { ConfiguraNFCe(*p.DM, *p.NFCe); };
    // Online or in contingency by what the system reports of its network.
    f.TemInternet = platform::net::SistemaConectado;
    // "Imprimindo DANFCe..." while it prints; FRXsVisualiza "S" previews it instead.
    f.ImprimirDANFCe = [&p, &d](const fiscal::nfe::NotaFiscal& n) {
        if (!p.frmStatusGerando) p.frmStatusGerando = std::make_unique<TfrmStatusGerando>();
        TfrmStatusGerando& espera = *p.frmStatusGerando;
        struct Esconde {
            TfrmStatusGerando& f;
            ~Esconde() { MostraEspera(f, *f.pnl1, ""); }
        } esconde{espera};
        MostraEspera(espera, *espera.pnl1, "Imprimindo DANFCe...");
        gerenciador::ImprimeNoGerenciador(d, n.NFe, false, p.DM->config.FRXsVisualiza);
    };
    LigaVendaPreVenda(*p.Fiscal, f);
}

// What the makers' libraries put into Sintegra and SPED files: the shop's row of EMPRESA; the
// two MFD keys sit beside the PAF-ECF keys (owner-only file, already checked by the start-up).
void ConfiguraArquivosFiscais(TDM& dm, devices::ecf::TOrviECFClass& ecf) {
    platform::db::TransactionScope scope(dm.IBTransaction());
    platform::db::Query q(dm.IBDatabaseServer());
    q.SetSQL("select RAZAO_EMP, END_EMP, NUMERO_EMP, BAI_EMP, CID_EMP, CEP_EMP, TEL_EMP, FAX_EMP, RESP_EMP, "
             "CODIGO_MUNICIPIO from EMPRESA where COD_EMP=:codemp");
    q.ParamByName("codemp").SetAsInteger(dm.sessao.CodEmp);
    q.Open();
    devices::ecf::TOrviECFContribuinte& c = ecf.Contribuinte;
    if (!q.Eof()) {
        auto campo = [&q](const char* nome) { return util::Trim(q.FieldByName(nome).AsString()); };
        c.RazaoSocial = campo("RAZAO_EMP");
        c.Endereco = campo("END_EMP");
        c.Numero = campo("NUMERO_EMP");
        c.Bairro = campo("BAI_EMP");
        c.Cidade = campo("CID_EMP");
        c.CEP = campo("CEP_EMP");
        c.Telefone = campo("TEL_EMP");
        c.Fax = campo("FAX_EMP");
        c.Contato = campo("RESP_EMP");
        c.CodigoMunicipio = campo("CODIGO_MUNICIPIO");
    }
    q.Close();
    scope.Commit();
    sys::TIniFile chaves(fiscal::paf::ArquivoChavesPAF());
    ecf.ChaveMFD1 = util::Trim(chaves.ReadString("PAF", "ChaveMFD1"));
    ecf.ChaveMFD2 = util::Trim(chaves.ReadString("PAF", "ChaveMFD2"));
}

// The emulated printers stand in for the company's own: their paper and
// readings carry the company's name, address, CNPJ and IE, not the driver's
// sample ones.
void IdentificaEmpresaNaImpressora(TDM& dm, Programa& p) {
    auto* virtual_ = p.ECFVirtual ? &p.ECFVirtual->ECFVirtualClass() : nullptr;
    auto* naoFiscal = dynamic_cast<devices::ecf::TOrviECFNaoFiscal*>(&p.ECF->ECF());
    if (!virtual_ && !naoFiscal) return;
    platform::db::TransactionScope scope(dm.IBTransaction());
    IdentificacaoDaEmpresa e = LeIdentificacaoDaEmpresa(dm, dm.IBTransaction());
    scope.Commit();
    if (!e.Existe) return;
    const std::string cnpj = util::Trim(e.CNPJ), mascarado = common::FormataCPFCNPJ(cnpj);
    e.CNPJ = mascarado.empty() ? cnpj : mascarado;
    e.IE = util::Trim(e.IE);
    if (virtual_) {
        virtual_->CNPJ = e.CNPJ;
        virtual_->IE = e.IE;
    }
    if (naoFiscal) naoFiscal->IdentificaLoja(e.Cabecalho(), e.CNPJ, e.IE);
}

void IniciaImpressora(Programa& p, bool linhaDeComando) {
    TDM& dm = *p.DM;
    dm.sessao.SemECF = true;
    dm.sessao.ModeloECF = 99;
    if (p.ErroArquivoAuxiliar && !linhaDeComando) return;
    sys::TIniFile paf(sys::FindFileNoCase(dm.Pasta, "PafEcf.ini"));
    const int modelo = paf.ReadInteger("ECF", "MODELO", 0);
    // Signed in from the command line, the program runs only on a fiscal printer.
    if (linhaDeComando && modelo < 2) {
        Mostra("Proibido o uso de impressora não fiscal!", "MVPDV - restrição", "ERRO");
        return;
    }
    // The loading window tells the cashier what the start waits on; the
    // command-line sign-in shows its digest steps itself, once the list is made.
    TfrmCarrega carrega;
    carrega.Show();
    if (!linhaDeComando) {
        carrega.Passo("Gerando MD5");
        devices::ecf::Pausa(200);
        carrega.Passo("MD5 gerado com sucesso");
        devices::ecf::Pausa(200);
    }
    if (modelo <= 0) return;
    try {
        carrega.Passo("Localizando Impressora");
        const auto m = static_cast<devices::ecf::TOrviECFModelo>(modelo);
        if (m == devices::ecf::TOrviECFModelo::ecfECFVirtual) {
            p.ECFVirtual = std::make_unique<devices::ecf::TOrviECFVirtual>();
            p.ECF->SetECFVirtual(p.ECFVirtual.get());
        }
        p.ECF->SetModelo(m);
        IdentificaEmpresaNaImpressora(dm, p);
        // While the printer works the driver shows its wait window and asks its questions.
        p.JanelaECF = std::make_unique<devices::ecf::TOrviECFJanelaForm>(p.ECF->ECF());
        p.MensagensECF = std::make_unique<devices::ecf::TOrviECFMensagensUI>();
        p.ECF->ECF().Janela = p.JanelaECF.get();
        p.ECF->ECF().Mensagens = p.MensagensECF.get();
        // The driver of the model carries the low-paper notice.
        if (p.Fiscal) p.Fiscal->LigaEventos();
        p.ECF->Device().SetPorta(paf.ReadString("ECF", "PORTA"));
        p.ECF->ECF().SetTimeOut(paf.ReadInteger("ECF", "TIMEOUT", 3));
        p.ECF->ECF().IgnorarTagsFormatacao = dm.config.IgnorarTags;
        // The printer's commands and answers, for the support of a failed coupon.
        p.ECF->ECF().ArqLOG = sys::IncludeTrailingPathDelimiter(dm.Pasta) + "orvilog.txt";
        ConfiguraArquivosFiscais(dm, p.ECF->ECF());
        p.ECF->SetAAC(p.OrviAAC1.get());
        p.ECF->Ativar();
        dm.sessao.SemECF = false;
        dm.sessao.ModeloECF = 1;
        carrega.Passo("Fim da Localização");
        devices::ecf::Pausa(300);
        carrega.Close();
        p.ECF->IdentificaPAF("", "");
    } catch (const std::exception& e) {
        Mostra(e.what(), "Erro ao inicializar a impressora", "ERRO");
        dm.sessao.SemECF = true;
        dm.sessao.ModeloECF = 99;
    }
}

// The command-line sign-in rebuilds the list of the authenticated files
// (MVPDvGen.txt) and puts its digest on the coupons; a failure leaves the
// program without the printer, as a failed printer start does.
void GeraListaAutenticados(Programa& p) {
    TDM& dm = *p.DM;
    try {
        TfrmCarrega c;
        c.Show();
        c.Passo("Gerando MD5");
        paf::TMovimentoPAF m(dm, *p.dmRegistrosdoPaf, p.OrviAAC1.get(), p.EAD1.get());
        m.Identidade = paf::LeIdentidadePAF(dm.Pasta);
        m.ECF = p.ECF.get();
        m.Gera_RegistroN(dm.Pasta);
        c.Passo("MD5 gerado com sucesso");
        c.Close();
    } catch (const std::exception& e) {
        Mostra(e.what(), "Erro ao inicializar a impressora", "ERRO");
        dm.sessao.SemECF = true;
        dm.sessao.ModeloECF = 99;
        if (p.ECF && p.ECF->Ativo()) p.ECF->Desativar();
    }
}

}  // namespace

bool CriaDataModule(Programa& p, const Parametros& args) {
    TDM& dm = *p.DM;
    dm.Pasta = sys::ProgramFolder();
    dm.Aviso = Mostra;
    dm.Pergunta = [](const std::string& t, const std::string& titulo) {
        return common::MensagemDialogo(t, titulo, "PERGUNTA");
    };
    dm.DetalhesDoErro = DetalhesDoErroSQL;
    try {
        dm.config = CarregaConfiguracao(dm.Pasta);
    } catch (...) {
        ui::Application::HandleException(std::current_exception());
        return false;
    }
    dm.sessao.CodEmp = dm.config.CodEmp;
    dm.sessao.CodCaixa = dm.config.CodCaixa;
    if (!BuscaParametrosConf(dm.Pasta, dm.config)) {
        Mostra("Parametros de configuração inconsistentes!", "MVPDV - Configuração", "ERRO");
        return false;
    }

    p.OrviAAC1 = std::make_unique<fiscal::paf::TOrviAAC>();
    p.OrviAAC1->SetNomeArquivoAux(sys::FindFileNoCase(dm.Pasta, kArquivoAuxiliar));
    p.EAD1 = std::make_unique<fiscal::paf::TOrviEAD>();
    try {
        fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(), *p.OrviAAC1, *p.EAD1);
        p.OrviAAC1->AbrirArquivo();
        // The PAF-ECF files (registers, tables, mirrors) are signed with the installation's key.
        if (p.ECF) {
            p.ECF->SetEAD(p.EAD1.get());
            p.ECF->SetAAC(p.OrviAAC1.get());
        }
    } catch (const std::exception&) {
        Mostra("Erro no arquivo Auxiliar", "MVPDv- Informação", "ERRO");
        p.ErroArquivoAuxiliar = true;
    }

    // From the connection to the sign-in window the checks share one
    // transaction: every start marks the database's header page, which a
    // forced write then carries to disk. Read-only, as none of them writes
    // (the generator's step is outside transactions): its end writes nothing
    // and a refusal on screen holds nothing back.
    platform::db::Transaction partida(dm.IBDatabaseServer(), platform::db::Isolation::ReadOnlyCommitted);
    try {
        dm.Conecta(Conexao(dm.Pasta), partida);
        const std::vector<std::string> faltam = dm.VerificaEsquema(partida);
        if (!faltam.empty()) {
            Mostra("O banco de dados precisa ser atualizado: " + util::Trim(faltam.front()), "MVPDV - Banco", "ERRO");
            return false;
        }
        dm.AjustaGeradorVenda(partida);
        if (const std::string outra = VerificaEstacaoUnica(dm, partida, NomeDaEstacao()); !outra.empty()) {
            Mostra(outra, "MVPDV - Caixa", "ERRO");
            return false;
        }
        // The seat held: its heartbeat tells any other start that this station lives.
        p.PulsoAssento = std::make_unique<PulsoDoAssento>(dm.IBDatabaseServer());
    } catch (...) {
        ui::Application::HandleException(std::current_exception());
        return false;
    }

    if (!args.ParamUsuario.empty() && !args.ParamSenha.empty()) {
        try {
            if (partida.InTransaction()) partida.Commit();
        } catch (...) {
            ui::Application::HandleException(std::current_exception());
            return false;
        }
        const std::string m = EntrarPorToken(dm, dm.Pasta, args.ParamUsuario, args.ParamSenha);
        if (!m.empty()) {
            Mostra(m, "MVPDV - Aviso", "ERRO");
            return false;
        }
    } else {
        // The sign-in window offers the fiscal menu: what it works with is there before it.
        if (!p.dmRegistrosdoPaf) p.dmRegistrosdoPaf = std::make_unique<TdmRegistrosdoPaf>(dm);
        MenuFiscal() = {&dm, p.Fiscal.get(), p.dmRegistrosdoPaf.get()};
        TFrmSenha login(nullptr, dm, &partida);
        if (login.Recusado()) return false;
        try {
            // The checks end before the window waits on the cashier.
            if (partida.InTransaction()) partida.Commit();
        } catch (...) {
            ui::Application::HandleException(std::current_exception());
            return false;
        }
        login.ShowModal();
        if (!login.Entrou() || ui::Application::Terminated()) return false;
    }
    p.FrmPadraoPafECf->SB->SetPanelText(1, dm.sessao.NomeUsu);
    p.FrmPadraoPafECf->SB->SetPanelText(3, dm.sessao.RazaoEmp);
    try {
        dm.ExecutaBackupContaCliente();
    } catch (const std::exception& e) {
        Mostra(std::string("Erro ao arquivar as contas fechadas: ") + e.what(), "MVPDV - Aviso", "ERRO");
    }
    try {
        p.NFCe = std::make_unique<fiscal::nfe::TOrviNFe>();
        p.NFCe->OnStatusChange = [&p] { NFCeStatusChange(p); };
        const PastasNFCe pastas = ConfiguraNFCe(dm, *p.NFCe);
        p.PastaPDF = pastas.PDF;
        ConfiguraVenda(p, pastas);
        // The manager's windows share the program's objects and printers.
        gerenciador::Ambiente() = {p.DM.get(), p.NFCe.get(), p.Procedimentos.get(), p.Fiscal.get(),
                                   [&p](const fiscal::nfe::NotaFiscal& n, bool visualizar) {
                                       gerenciador::ImprimeNoGerenciador(*p.DANFCe, n.NFe, false, visualizar);
                                   },
                                   {}, [&p](int cod) {
                                       if (p.DMRelatorios) p.DMRelatorios->ImprimirCupom(cod, 1);
                                   },
                                   [&p](int conta) {
                                       if (!p.DMHotel) throw std::runtime_error("Hotel não iniciado");
                                       p.DMHotel->ImprimeFechamentoHotel(conta);
                                   }};
        gerenciador::ItensVendaNFCe() = [&p](int cod) { TfrmItensVenda::Mostra(nullptr, *p.DM, cod); };
        LigaJanelasPED(*p.DM);
        gerenciador::Ambiente().Status = [&p](const std::string& texto) {
            if (!p.frmStatus) p.frmStatus = std::make_unique<TfrmStatus>();
            MostraEspera(*p.frmStatus, *p.frmStatus->lblStatus, texto);
        };
        gerenciador::Ambiente().Reconfigura = [&p] {
            if (p.ECF && p.ECF->Ativo()) p.ECF->Desativar();
            if (p.FrmPadraoPafECf) p.FrmPadraoPafECf->Hide();
            TfrmPrincipal c;
            c.ShowModal();
        };
        gerenciador::Ambiente().StatusGerando = [&p](const std::string& texto) {
            if (!p.frmStatusGerando) p.frmStatusGerando = std::make_unique<TfrmStatusGerando>();
            MostraEspera(*p.frmStatusGerando, *p.frmStatusGerando->pnl1, texto);
        };
    } catch (const std::exception& e) {
        Mostra(e.what(), "MVPDV - NFC-e", "ERRO");
    }
    try {
        dm.AtualizacoesDaPartida();
    } catch (const std::exception& e) {
        Mostra(e.what(), "MVPDV - Aviso", "ERRO");
    }
    IniciaImpressora(p, !args.ParamUsuario.empty() && !args.ParamSenha.empty());
    return true;
}

void NFCeStatusChange(Programa& p) {
    if (!p.NFCe) return;
    const fiscal::nfe::TStatusOrviNFe status = p.NFCe->Status();
    if (status == fiscal::nfe::stIdle) {
        if (p.frmStatus) p.frmStatus->Hide();
    } else if (const std::string texto = TextoStatusNFCe(status); !texto.empty()) {
        if (!p.frmStatus) p.frmStatus = std::make_unique<TfrmStatus>();
        p.frmStatus->lblStatus->SetCaption(texto);
        p.frmStatus->Show();
        p.frmStatus->BringToFront();
    }
    ui::Application::ProcessMessages();
}

void AbreTelaVendas(Programa& p) {
    if (!p.Procedimentos || !p.FrmPadraoPafECf) return;
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    TFrmVendasCaixa v(nullptr, *p.DM, *p.Fiscal, *p.Procedimentos);
    v.Venda_.AbrirCaixaSeFechado = [&f] { return f.AbrirCaixaSeFechado(); };
    v.Relatorios = p.DMRelatorios.get();
    // The sale file of the command line, handled once per run.
    v.ArquivoVenda = std::exchange(p.ParamArquivoVenda, std::string());
    v.SetTag(0);
    v.ShowModal();
    // Leaving with Tag 0 (not F1) ends the program.
    if (v.Tag() == 0) f.Close();
}

void CriaObjetosDaPartida(Programa& p) {
    p.DMHotel = std::make_unique<TDMHotel>(*p.DM);
    DMHotel() = p.DMHotel.get();
    if (!p.dmRegistrosdoPaf) p.dmRegistrosdoPaf = std::make_unique<TdmRegistrosdoPaf>(*p.DM);
    MenuFiscal() = {p.DM.get(), p.Fiscal.get(), p.dmRegistrosdoPaf.get()};
    p.DMRelatorios = std::make_unique<TDMRelatorios>();
    TDMRelatorios& rel = *p.DMRelatorios;
    // Tickets and receipts read the sale through the data module.
    rel.dm = p.DM.get();
    // Until a receipt printer is configured, receipts go to a text file and
    // the report documents to PDF files beside the DANFCe.
    rel.Saida = sys::FindFileNoCase(p.DM->Pasta, "ImpressoraRecibos.txt");
    if (!p.PastaPDF.empty()) rel.SaidaPdf = sys::IncludeTrailingPathDelimiter(p.PastaPDF) + "Recibos.pdf";
    p.DMHotel->Imprime = [&rel](const platform::report::PreparedReport& pronto) { rel.Imprime(pronto); };
    p.fEnvioPendentes = std::make_unique<TfEnvioPendentes>();
    TFrmPadraoPafECf& f = *p.FrmPadraoPafECf;
    f.Liga(p.DM.get(), p.Fiscal.get(), p.DMRelatorios.get());
    // The hooks ask their function's right whoever calls them.
    f.AbreAberturaCaixa = [&p] {
        if (!EntraNoForm(*p.DM, direito::kAberturaCaixa)) return;
        TFrmAberturaCaixa a(nullptr, *p.DM, *p.Fiscal);
        a.ShowModal();
    };
    f.AbreVendas = [&p] {
        if (EntraNoForm(*p.DM, direito::kVendas)) AbreTelaVendas(p);
    };
    f.TemArquivoVenda = [&p] { return !p.ParamArquivoVenda.empty(); };
    f.AbreMesas = [&p] {
        if (!p.Procedimentos || !EntraNoForm(*p.DM, direito::kMesas)) return;
        AbreTelaMesas(*p.DM, *p.Fiscal, p.DMRelatorios.get(), [&p](int tag, std::shared_ptr<mesas::TListaItens> selecao) {
            // The account handed over in Venda() is received with Tag 1, the
            // items chosen on the table screen with Tag 3.
            TFrmVendasCaixa v(nullptr, *p.DM, *p.Fiscal, *p.Procedimentos);
            v.Venda_.AbrirCaixaSeFechado = [&p] { return p.FrmPadraoPafECf->AbrirCaixaSeFechado(); };
            v.Relatorios = p.DMRelatorios.get();
            LigaContaDaMesa(v.Venda_, *p.DM, std::move(selecao));
            v.SetTag(tag);
            v.ShowModal();
        }, [&p] { return p.FrmPadraoPafECf->AbrirCaixaSeFechado(); });
    };
    f.AbreSelfService = [&p] {
        if (!EntraNoForm(*p.DM, direito::kSelfService)) return;
        TFrmSelfService s(nullptr, *p.DM, *p.Fiscal);
        s.ShowModal();
    };
}

namespace {

// MVNFCe to the shell: one copy per station, the configured-station gate,
// the program's objects, the data module's sequence and the main form.
class MVNFCe : public common::ShellProgram {
public:
    explicit MVNFCe(const std::function<void(Programa&)>& aoExecutar)
        : aoExecutar_(aoExecutar), look_(AparenciaLogin(sys::ProgramFolder())) {}

    std::string SingleInstance() const override { return kMutex; }
    platform::db::Database& Database() override { return p_->DM->IBDatabaseServer(); }
    // The forms shared with the back office (the minibar's restocking) ask
    // the signed-in user's group as there.
    std::function<bool(std::string_view, std::string_view)> Rights() override {
        return [this](std::string_view f, std::string_view t) {
            return p_ && p_->DM && p_->DM->sessao.CodUsu != 0 &&
                   common::DireitoDoUsuario(p_->DM->IBDatabaseServer(), p_->DM->sessao.CodUsu, f, t);
        };
    }
    const common::VersionRule& Version() const override { return RegraVersao(); }
    const common::LoginLook& Look() const override { return look_; }

    std::optional<int> Start(const std::vector<std::string>& argumentos) override {
        const Parametros args = LeParametros(argumentos);
        p_ = std::make_unique<Programa>();
        Programa& p = *p_;
        p.ParamArquivoVenda = args.ParamArquivoVenda;
        // Unconfigured station: the configurator, then the end, always.
        if (!TfrmPrincipal::VerificaConfiguracaoInicial()) return 0;
        // Started by another program with a user: the program has no task-bar button.
        ui::Application::SetShowInTaskBar(args.ParamUsuario.empty());
        // The title is set once the station is known to be configured.
        ui::Application::SetTitle(kTituloPrograma);
        // The lookups are scaled to the screen as they are made, as the program's other windows.
        // They and the password change also take Alt+M, the fiscal menu, while no
        // document is open at the sale screen.
        common::TFrmConsNovo::AoCriar() = [](common::TFrmConsNovo& f) {
            ScaleForm(f, false);
            fechamento::comum::ComMenuFiscalAltM(f);
        };
        common::TFrmAlterarSenha::AoCriar() = [](common::TFrmAlterarSenha& f) {
            ScaleForm(f, false);
            fechamento::comum::ComMenuFiscalAltM(f);
        };
        // The engine loads and the database opens while the windows are made;
        // the data module takes the connection (or its error) where it opened it.
        p.DM = antecipado_ ? std::move(antecipado_) : std::make_unique<TDM>();
        ui::Application::LoadImagePlugins();
        try {
            p.DM->AbreEmSegundoPlano(Conexao(sys::ProgramFolder()));
        } catch (const std::exception&) {
            // Unreadable settings: the data module's opening shows why.
        }
        p.FrmPadraoPafECf = std::make_unique<TFrmPadraoPafECf>();
        p.frmMenuBalcao = std::make_unique<TfrmMenuBalcao>();
        SetDM(p.DM.get());
        p.ECF = std::make_unique<devices::ecf::TOrviECF>();
        p.Fiscal = std::make_unique<TFiscalECF>(*p.DM, *p.ECF);
        p.Fiscal->LigaEventos();
        if (!CriaDataModule(p, args)) return ui::Application::Terminated() ? 0 : 1;
        // From here on, a connection that ends under any window is said once and the
        // program ends in order: what was entered is already in the database.
        p.DM->AoPerderConexao = [] { ui::Application::EndInOrder(); };
        ui::Application::SetExceptionFilter([dm = p.DM.get()](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                return dm->SemConexao(x);
            } catch (...) {
            }
            return false;
        });
        CriaObjetosDaPartida(p);
        if (!args.ParamUsuario.empty() && !args.ParamSenha.empty()) GeraListaAutenticados(p);
        if (aoExecutar_) aoExecutar_(p);
        return std::nullopt;
    }
    // As soon as the application is up (not before: Qt's start sets the
    // locale and the environment, which the engine's first attach reads), on
    // a configured station the data module is made and its connection starts
    // opening, so the engine loads while the windows are made. Start takes it;
    // what cannot be read here is left to Start's own steps to show.
    void ApplicationStarted() override {
        try {
            const std::string pasta = sys::ProgramFolder();
            if (!sys::FileExists(sys::FindFileNoCase(pasta, kArquivoAuxiliar))) return;
            auto dm = std::make_unique<TDM>();
            dm->AbreEmSegundoPlano(Conexao(pasta));
            antecipado_ = std::move(dm);
        } catch (const std::exception&) {
        }
    }
    platform::ui::Form& MainWindow() override { return *p_->FrmPadraoPafECf; }
    void Stop() override {
        ui::Application::SetExceptionFilter(nullptr);
        common::TFrmConsNovo::AoCriar() = nullptr;
        common::TFrmAlterarSenha::AoCriar() = nullptr;
        if (p_ && p_->ECF && p_->ECF->Ativo()) p_->ECF->Desativar();
        gerenciador::Ambiente() = {};
        gerenciador::ItensVendaNFCe() = nullptr;
        DesligaJanelasPED();
        MenuFiscal() = {};
        SetDM(nullptr);
        p_.reset();
    }

private:
    const std::function<void(Programa&)>& aoExecutar_;
    std::unique_ptr<Programa> p_;
    std::unique_ptr<TDM> antecipado_;  // made by ApplicationStarted, taken by Start
    const common::LoginLook look_;
};

}  // namespace

int RunMVNFCe(int argc, char** argv, const std::function<void(Programa&)>& aoExecutar) {
    MVNFCe programa(aoExecutar);
    return common::RunProgram(programa, argc, argv);
}

}  // namespace pos
