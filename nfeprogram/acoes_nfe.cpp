/*
 * Carries out what the user asks of an NF-e: sending, consulting, printing, cancelling, voiding
 * its number and e-mailing it. An action on a note reads the row afresh, lets a refusal function
 * stop it with a message, and then works through the one component held by TDM, usually after
 * loading the authorised XML into it. Database changes follow the tax service's answer, not the
 * request, and go through Grava so that a failed write is told. The returned AposAcaoNFe tells the
 * caller what to do with its list afterwards. Since the component is shared, an action loads its
 * own note instead of relying on what the previous one left there.
 */
#include "nfeprogram/acoes_nfe.h"

#include "nfeprogram/envia_nfe.h"
#include "nfeprogram/forms.h"
#include "nfeprogram/limpa_nfe.h"
#include "nfeprogram/nfe_config.h"
#include "nfeprogram/sefaz_nfe.h"

#include <common/cancela_nota.h>
#include <common/contabil.h>
#include <common/dialog.h>
#include <common/input_mascara.h>
#include <common/send_email_form.h>
#include <common/table_register.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace nfeprogram {

namespace nfe = ::fiscal::nfe;
namespace dfe = ::fiscal::dfe;
namespace sys = platform::sys;
namespace ui = platform::ui;
namespace util = platform::util;

namespace {

void Mostra(const std::string& texto) { common::MensagemDialogo(texto); }

// The row afresh; a list without a row (code 0) or a row gone says so.
std::optional<NotaSefazNFe> Nota(TDM& dm, int codNf) {
    // A code of zero or less is answered without a query; a positive code whose row is gone gets
    // the same message from the read below.
    if (codNf <= 0) {
        Mostra("Selecione uma NFe!");
        return std::nullopt;
    }
    auto n = LeNotaSefazNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf);
    if (!n) Mostra("Selecione uma NFe!");
    return n;
}

// The configuration is applied at each call, before the component is handed out, so an action
// works with the settings of the moment. The reference is to the shared object, not to a copy.
nfe::TOrviNFe& Componente(TDM& dm) {
    ConfiguraNFe(dm);
    return dm.NFe().OrviNFe1;
}

// Emptied first, so that after a normal return NotasFiscais[0] exists and is the note of this
// file. A file that does not load and one that holds no note both end in the exception.
void Carrega(nfe::TOrviNFe& comp, const std::string& xml) {
    comp.NotasFiscais.Clear();
    if (!comp.NotasFiscais.LoadFromFile(xml) || comp.NotasFiscais.Count() == 0)
        throw std::runtime_error("XML da NFe inválido: " + xml);
}

// Finds the authorised XML by the row's access key. An empty result means not found, and tentado
// then serves the message that tells the user where it was looked for.
std::string Autorizada(TDM& dm, const NotaSefazNFe& n, std::string& tentado) {
    return XmlAutorizadaNFe(dm.sessao.PastaAutorizadasNFe, AnoDasPastasNFe(dm.sessao), n.CHAVE_ACESSO_NFE, &tentado);
}

std::string Resposta(int cStat, const std::string& motivo) { return std::to_string(cStat) + ": " + motivo; }

// Asks the justification until it is 15 to 255 characters; false when the
// user gave up.
bool PedeJustificativa(const std::string& titulo, std::string& justificativa) {
    // The same string is the initial text and the answer, so the caller's default is offered
    // first. It is trimmed only once accepted; when the user gives up, the caller must drop it and
    // stop.
    for (;;) {
        if (!common::InputBoxMascara(titulo, "Justificativa", "", justificativa)) return false;
        const std::string erro = ErroJustificativaNFe(justificativa);
        if (erro.empty()) {
            justificativa = util::Trim(justificativa);
            return true;
        }
        common::MensagemDialogo(erro, titulo, "INFO");
    }
}

ContabilNFe Contabil(TDM& dm) {
    ContabilNFe c;
    c.db = &dm.IBDatabase();
    c.Pasta = dm.Pasta();
    c.CodEmp = dm.sessao.CodEmp;
    c.CnpjEmpNumeros = dm.sessao.CnpjEmpNumeros;
    return c;
}

// Status 1 goes with a cancellation and the note's access key, status 2 with a voided number and
// its id. It is called after the note's own row was written, and an error here is shown without
// undoing that row.
void RegistraContabil(TDM& dm, const NotaSefazNFe& n, int status, const std::string& chaveOuId,
                      const std::string& arquivo) {
    common::contabil::TQuorvela lib;
    const std::string erro = RegistraContabilNFe(Contabil(dm), lib, n, status, chaveOuId, arquivo);
    if (!erro.empty()) ui::ShowMessage(erro);
}

// The status window, made at its first use and kept (hidden) to the end.
TFrmStatusNfe& JanelaStatus() {
    // Closing only hides the window, so the pointer stays valid for the next cancellation and for
    // the Hide calls that follow a close by the user.
    static TFrmStatusNfe* janela = nullptr;
    if (!janela) {
        janela = new TFrmStatusNfe(nullptr);
        janela->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Hide; };
    }
    return *janela;
}

// A row changed in the database after the tax service's answer; its
// failure is told, the answer itself stays recorded at the service.
bool Grava(const std::string& erro, const std::function<void()>& trabalho) {
    // A false result lets the caller skip its success message and the steps that depend on the
    // write, such as the accounting record.
    try {
        trabalho();
        return true;
    } catch (const std::exception& e) {
        common::MensagemDialogo(erro + "\r" + e.what(), "", "ERRO");
        return false;
    }
}

// The repair of a note whose answer was lost (Corrige).
void Corrige(TDM& dm, const NotaSefazNFe& n) {
    // Works from the key inside CHAVE2, not from CHAVE_ACESSO_NFE as the other actions do. It
    // finds the XML of the sending, asks the service about that key and lets the answer decide:
    // tell the user, reset the note, or fill in its key and protocol.
    auto& comp = Componente(dm);
    const std::string chave = ChaveDoIdNFe(n.CHAVE2);
    const std::string pasta = sys::IncludeTrailingPathDelimiter(
        comp.Configuracoes().Arquivos().GetPathNFe(n.DATA_EMISSAO_NF, dm.sessao.CnpjEmpNumeros, "", 55));
    // First guess: the folder of the issue date, with the file named by the key followed by
    // "-nfe.xml".
    std::string arquivo = pasta + chave + "-nfe.xml";
    if (!sys::FileExists(arquivo)) {
        // Sent in a later year than its issue date, the note is in the folder of its sending.
        const std::string noAno = XmlAutorizadaNFe(dm.sessao.PastaAutorizadasNFe, AnoDasPastasNFe(dm.sessao), chave);
        if (!noAno.empty()) arquivo = noAno;
    }
    if (!sys::FileExists(arquivo)) {
        Mostra("XML não encontrado!\r" + arquivo);
        return;
    }
    Carrega(comp, arquivo);
    auto& cons = comp.WebServices->Consulta;
    cons.SetNFeChave(chave);
    comp.Consultar();
    auto& nota = comp.NotasFiscais[0];
    const int cStat = cons.cStat;
    if (cStat == 101) {
        Mostra("NF-e costa como cancelada!\r" + cons.XMotivo);
        // Saved under the same file name in the issue date's folder, even when the XML was read
        // from the year folder. This branch writes nothing to the database.
        nota.GravarXML(sys::ExtractFileName(arquivo), pasta);
    } else if (cStat == 217 || cStat == 999) {
        Mostra(cStat == 217 ? "NF-e não consta na base de dados da SEFAZ" : "Erro desconhecido nota sera resetada!");
        try {
            // The service does not know the note, or gave code 999, so the row is reset. The
            // reason passed along carries the code, for example "CONSULTA 217".
            LimpaNFe(dm.IBDatabase(), dm.sessao.CodEmp, n.COD_NF, dm.sessao.CodUsu, "CONSULTA " + std::to_string(cStat));
        } catch (const std::exception& e) {
            common::MensagemDialogo(e.what(), "", "ERRO");
        }
    } else if (nota.Confirmada()) {
        nota.GravarXML(sys::ExtractFileName(arquivo), pasta);
        // The consult's protocol comes first and the one in the XML is the fallback; ConsultaNFe
        // prefers them the other way round.
        const std::string protocolo = util::Trim(cons.Protocolo.empty() ? nota.NFe.procNFe.nProt : cons.Protocolo);
        if (Grava("Erro gravando a Chave e o Protrocolo da NFe",
                  [&] { GravaCorrecaoNFe(dm.IBDatabase(), dm.sessao.CodEmp, n.COD_NF, chave, protocolo); }))
            Mostra(Resposta(cStat, cons.XMotivo));
    } else {
        Mostra(Resposta(cStat, cons.XMotivo));
    }
    comp.NotasFiscais.Clear();
}

}  // namespace

AposAcaoNFe ValidarEEnviarNFe(TDM& dm, int codNf) {
    const auto n = Nota(dm, codNf);
    if (!n) return AposAcaoNFe::Nada;
    if (const std::string r = RecusaEnvioNFe(*n); !r.empty()) {
        Mostra(r);
        return AposAcaoNFe::Nada;
    }
    // The sending itself is EmiteNFe's work. The print hook is passed along as it stands, and it
    // is empty when none was installed.
    AmbienteEmissao amb;
    amb.imprime = ImpressaoDanfeNFe();
    EmiteNFe(dm, codNf, amb);
    return AposAcaoNFe::Nada;
}

AposAcaoNFe ConsultaServicoNFe(TDM& dm) {
    auto& comp = Componente(dm);
    auto& s = comp.WebServices->StatusServico;
    s.Executar();
    // The raw answer replaces that of the previous query; binary mode keeps its line ends as
    // received. The file is written before the message, so it is already there while the dialog is
    // open.
    std::ofstream(dm.Pasta() + "UltimoRetorno.txt", std::ios::binary | std::ios::trunc) << s.RetornoWS();
    Mostra("Concluido:\r" + s.xMotivo);
    return AposAcaoNFe::Nada;
}

AposAcaoNFe ConsultaNFe(TDM& dm, int codNf) {
    const auto n = Nota(dm, codNf);
    if (!n) return AposAcaoNFe::Nada;
    // Tested before the refusal: a note that needs repair goes to Corrige without being measured
    // by RecusaConsultaNFe.
    if (PrecisaCorrecaoNFe(*n)) {
        Corrige(dm, *n);
        return AposAcaoNFe::Recarrega;
    }
    if (const std::string r = RecusaConsultaNFe(*n); !r.empty()) {
        Mostra(r);
        return AposAcaoNFe::Nada;
    }
    auto& comp = Componente(dm);
    std::string tentado;
    const std::string xml = Autorizada(dm, *n, tentado);
    if (xml.empty()) {
        Mostra("NFe não encontrada\r" + tentado);
        return AposAcaoNFe::Nada;
    }
    Carrega(comp, xml);
    auto& cons = comp.WebServices->Consulta;
    cons.SetNFeChave(n->CHAVE_ACESSO_NFE);
    comp.Consultar();
    const int cStat = cons.cStat;
    // A cancellation is written only if the row does not have it yet, while 100 rewrites key and
    // protocol each time. Any other code leaves the row alone and is only shown.
    if (cStat == 101 && n->STATUS_CANCELADO != "S") {
        Grava("erro atualizando status da NFe",
              [&] { GravaConsultaNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf, 101, {}, {}); });
    } else if (cStat == 100) {
        // proc refers into the loaded note, so key and protocol are copied out before NotasFiscais
        // is cleared below. An empty key falls back to the row's, an empty protocol to the
        // consult's.
        const auto& proc = comp.NotasFiscais[0].NFe.procNFe;
        const std::string chave = util::Trim(proc.chNFe.empty() ? n->CHAVE_ACESSO_NFE : proc.chNFe);
        const std::string protocolo = util::Trim(proc.nProt.empty() ? cons.Protocolo : proc.nProt);
        Grava("Erro gravando a Chave e o Protrocolo da NFe",
              [&] { GravaConsultaNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf, 100, chave, protocolo); });
    }
    comp.NotasFiscais.Clear();
    Mostra(Resposta(cStat, cons.XMotivo));
    return AposAcaoNFe::Recarrega;
}

AposAcaoNFe ImprimeDanfeNFe(TDM& dm, int codNf) {
    const auto n = Nota(dm, codNf);
    if (!n) return AposAcaoNFe::Nada;
    if (const std::string r = RecusaImpressaoNFe(*n); !r.empty()) {
        Mostra(r);
        return AposAcaoNFe::Nada;
    }
    auto& comp = Componente(dm);
    std::string tentado;
    const std::string xml = Autorizada(dm, *n, tentado);
    if (xml.empty()) {
        Mostra("NFe não encontrada");
        return AposAcaoNFe::Nada;
    }
    Carrega(comp, xml);
    // An installed hook takes the place of the component's own printing. The PDF is produced
    // afterwards in both cases.
    if (ImpressaoDanfeNFe()) ImpressaoDanfeNFe()(comp);
    else comp.NotasFiscais[0].Imprimir();
    comp.NotasFiscais.ImprimirPDF();
    return AposAcaoNFe::Recarrega;
}

// The order matters: right, row, refusal and XML are checked before any question is put, and the
// event leaves only after the confirmations and a valid justification. The database is changed
// after a separate consult, and the accounting record comes last.
AposAcaoNFe CancelaNFe(TDM& dm, int codNf) {
    // The cancellation event under the invoice cancellation's right, whatever route asked it.
    if (!dm.Acesso(kAcessoCancelamentoNFe, "A")) {
        Mostra(common::kSemPermissao);
        return AposAcaoNFe::Nada;
    }
    const auto n = Nota(dm, codNf);
    if (!n) return AposAcaoNFe::Nada;
    if (const std::string r = RecusaCancelamentoNFe(*n); !r.empty()) {
        Mostra(r);
        return AposAcaoNFe::Nada;
    }
    CodNFeAtual() = codNf;
    auto& comp = Componente(dm);
    std::string tentado;
    const std::string xml = Autorizada(dm, *n, tentado);
    if (xml.empty()) {
        Mostra("NFe não encontrada");
        return AposAcaoNFe::Nada;
    }
    if (!common::MensagemDialogo("Tem certeza que deseja cancelar esta nota?", "Cancelamento de NFe", "PERGUNTA"))
        return AposAcaoNFe::Nada;
    // What the customer already paid is named before the event goes out; it stays on record.
    if (const std::string recebidas =
            common::PerguntaParcelasRecebidas(common::ParcelasRecebidasDaNota(dm.IBDatabase(), codNf), "\r");
        !recebidas.empty() && !common::MensagemDialogo(recebidas, "Cancelamento de NFe", "PERGUNTA"))
        return AposAcaoNFe::Nada;
    // The standard text is only the starting value of the question; the user may replace it.
    std::string justificativa = kJustificativaCancelamentoNFe;
    if (!PedeJustificativa("Cancelamento de NFe", justificativa)) return AposAcaoNFe::Nada;
    Carrega(comp, xml);

    auto& status = JanelaStatus();
    auto& env = comp.WebServices->EnvEvento;
    auto& geral = comp.Configuracoes().Geral();
    bool cancelada = false;
    std::string arquivoEvento, respostaEvento;
    // The handler below shows this object's code and reason, so those of an earlier event must be
    // gone before anything here can throw.
    env.Clear();
    try {
        comp.EventoNFe.Evento.Clear();
        nfe::TInfEvento& ev = comp.EventoNFe.Evento.New().InfEvento;
        // The event's time is taken in the time zone of the note's state, read from the XML; that
        // is why the note is loaded before the event is built.
        ev.dhEvento = dfe::DataHoraNoFusoConfigurado(comp.NotasFiscais[0].NFe.Ide.cUF);
        ev.tpEvento = dfe::teCancelamento;
        ev.detEvento.xJust = justificativa;
        status.LblStatus->SetCaption("Enviando cancelamento de NFe...");
        status.Show();
        status.BringToFront();
        ui::Application::ProcessMessages();
        // The request and answer kept for this sending; the setting as it was afterwards.
        const bool salvar = geral.Salvar;
        geral.Salvar = true;
        try {
            comp.EnviarEvento(1);
        } catch (...) {
            geral.Salvar = salvar;
            throw;
        }
        geral.Salvar = salvar;
        // Two answers are checked: 128 for the lot as a whole, then 135 for the event inside it.
        // An accepted lot may still carry a refused event, whose own reason is then shown.
        if (env.cStat == 128 && comp.EventoNFe.Evento.Count() > 0) {
            const auto& ret = comp.EventoNFe.Evento[0].RetInfEvento;
            if (ret.cStat == 135) {
                // ret refers into the event list, so file name and answer are copied out before
                // the list is cleared; ret must not be used after that.
                arquivoEvento = ret.NomeArquivo;
                respostaEvento = std::to_string(ret.cStat) + ":" + ret.xMotivo;
                comp.EventoNFe.Evento.Clear();
                // Recorded only once the consult says the note is cancelled.
                auto& cons = comp.WebServices->Consulta;
                try {
                    Carrega(comp, xml);
                    cons.SetNFeChave(n->CHAVE_ACESSO_NFE);
                    comp.Consultar();
                } catch (const std::exception& e) {
                    // The lot went through; what failed is the consult, and it says why.
                    status.Hide();
                    // The row is still unmarked at this point although the event was accepted.
                    // ConsultaNFe writes the cancellation when it later gets 101 for the note.
                    comp.NotasFiscais.Clear();
                    Mostra(e.what());
                    return AposAcaoNFe::Nada;
                }
                // Any other code leaves cancelada false, so neither the row nor the accounting
                // record is touched and the success message is not shown.
                if (cons.cStat == 101)
                    cancelada = Grava("erro atualizando status da NFe", [&] {
                        GravaCancelamentoNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf, justificativa);
                    });
            } else {
                status.Hide();
                Mostra(ret.xMotivo);
            }
        }
    } catch (const std::exception& e) {
        status.Hide();
        // The service's reason is preferred; the exception's text stands in when there is none.
        // The window is hidden first so that it does not stay up behind the message.
        Mostra(Resposta(env.cStat, env.xMotivo.empty() ? std::string(e.what()) : env.xMotivo));
        return AposAcaoNFe::Nada;
    }
    status.Hide();
    comp.NotasFiscais.Clear();
    if (cancelada) {
        // Reached only when the service confirmed the cancellation and the row was written.
        // arquivoEvento was kept from the event's answer for this call.
        RegistraContabil(dm, *n, 1, n->CHAVE_ACESSO_NFE, arquivoEvento);
        // The user learns the note is cancelled, not only that the window closed.
        Mostra("NFe cancelada\r" + respostaEvento);
    }
    return AposAcaoNFe::Recarrega;
}

AposAcaoNFe InutilizaNFe(TDM& dm, int codNf) {
    const auto n = Nota(dm, codNf);
    if (!n) return AposAcaoNFe::Nada;
    if (const std::string r = RecusaInutilizacaoNFe(*n); !r.empty()) {
        Mostra(r);
        return AposAcaoNFe::Nada;
    }
    if (!common::MensagemDialogo("Tem certeza que deseja inutilizar esta nota?", "Cancelamento de NFe", "PERGUNTA"))
        return AposAcaoNFe::Nada;
    std::string justificativa = kJustificativaInutilizacaoNFe;
    if (!PedeJustificativa("Inutilização de NFe", justificativa)) return AposAcaoNFe::Nada;
    // The row's CNPJ may carry punctuation; only its digits go into the request.
    const std::string cnpj = util::OnlyNumbers(platform::db::QueryString(
        dm.IBDatabase(), "SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = :EMP", {{"EMP", dm.sessao.CodEmp}}));
    // The leading zero lets a series without digits become 0 instead of making stoi throw. It
    // changes no other value: "001" turns into "0001" and is still 1.
    const int serie = std::stoi("0" + util::OnlyNumbers(n->SERIE_NOTA));
    CodNFeAtual() = codNf;
    auto& comp = Componente(dm);
    // The number belongs to its note's year, on the state's calendar (a note the
    // machine dated 1 January is still of last year there until midnight).
    const int ano = dfe::AnoDaNumeracaoDoDia(n->DATA_EMISSAO_NF, comp.Configuracoes().WebServices().UFCodigo());
    auto& inut = comp.WebServices->Inutilizacao;
    // No code or file of an earlier voiding may speak for this one.
    inut.Clear();
    inut.NomeArquivo.clear();
    try {
        // Only the selected number: first and last are the row's.
        comp.Inutilizar(cnpj, justificativa, ano, serie, n->NUMERO_NOTA_NF, n->NUMERO_NOTA_NF);
    } catch (const std::exception& e) {
        // The call throws for this answer too, but the number is already void at the service, so
        // the row is brought into line with an empty id and a fixed justification. No accounting
        // record is made, as there is no file of this voiding.
        if (JaInutilizadaNFe(inut.cStat)) {
            if (Grava("erro atualizando status da NFe", [&] {
                    GravaInutilizacaoNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf, "", kJustificativaInutilizadaAntes);
                }))
                Mostra("NFe já inutilizada anteriormente!");
            return AposAcaoNFe::MantemLinha;
        }
        // A refusal is told, never passed over.
        Mostra(inut.cStat != 0 ? Resposta(inut.cStat, inut.xMotivo) : std::string(e.what()));
        return AposAcaoNFe::Nada;
    }
    const std::string arquivo = inut.NomeArquivo;
    std::string id;
    // The id is taken from the answer's file inside the guarded work, so a failure there is told
    // like a failed write and the row stays as it was. It is captured by reference because the
    // accounting record below needs it.
    if (!Grava("erro atualizando status da NFe", [&] {
            id = IdInutilizacaoNFe(arquivo);
            GravaInutilizacaoNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf, id, justificativa);
        }))
        return AposAcaoNFe::Recarrega;
    RegistraContabil(dm, *n, 2, id, arquivo);
    Mostra("Numeração Inutilizada");
    return AposAcaoNFe::Recarrega;
}

// A missing selection or row ends silently here, unlike the actions that go through Nota; only a
// refusal is told.
AposAcaoNFe PreparaEmailNFe(TDM& dm, int codNf) {
    if (codNf <= 0) return AposAcaoNFe::Nada;
    const auto n = LeNotaSefazNFe(dm.IBDatabase(), dm.sessao.CodEmp, codNf);
    if (!n) return AposAcaoNFe::Nada;
    if (const std::string r = RecusaEmailNFe(*n); !r.empty()) {
        Mostra(r);
        return AposAcaoNFe::Nada;
    }
    CodNFeAtual() = codNf;
    auto& comp = Componente(dm);
    std::string tentado;
    const std::string xml = Autorizada(dm, *n, tentado);
    if (xml.empty()) {
        Mostra("XML da NFe não encontrada\r" + tentado);
        return AposAcaoNFe::Nada;
    }
    const std::string pastaPdf = sys::IncludeTrailingPathDelimiter(dm.sessao.PastaPDF);
    const std::string pdf = pastaPdf + n->CHAVE_ACESSO_NFE + "-nfe.pdf";
    Carrega(comp, xml);
    // An existing PDF is reused. Otherwise it is made from the note just loaded, and the second
    // test catches a printing that left no file under this name.
    if (!sys::FileExists(pdf)) comp.NotasFiscais.ImprimirPDF();
    if (!sys::FileExists(pdf)) {
        Mostra("PDF da NFe não encontrada\r" + pdf);
        return AposAcaoNFe::Nada;
    }
    // Ours until its modal loop has run: from then on its close frees it.
    auto email = std::make_unique<common::TFrmSendEmail>(nullptr, dm.IBDatabase(), dm.sessao.CodUsu);
    email->EdtPara->SetText(EmailDestinatarioNFe(dm.IBDatabase(), *n));
    email->LbAnexos->Items().Add(xml);
    email->LbAnexos->Items().Add(pdf);
    email->CodNFeAtual = codNf;
    // The callback holds dm by reference, so dm must outlive the form. It is given the note's code
    // as a parameter instead of capturing it.
    email->MarcaEnviado = [&dm](int cod) { dm.AtualizaStatusNfe(cod, "STATUS_EMAIL", "NULL"); };
    // For a corrected note the last letter is looked for as well. Its XML is sought in the event
    // folder for the letter's date, its PDF in the PDF folder first and then in that of the
    // letters page.
    if (n->CORRECAO == "S") {
        std::string pdfCarta, xmlCarta;
        if (const auto carta = UltimaCartaNFe(dm.IBDatabase(), codNf)) {
            const std::string pastaEvento = comp.Configuracoes().Arquivos().GetPathEvento(
                dfe::teCCe, dm.sessao.CnpjEmpNumeros, "", carta->DATA);
            xmlCarta = sys::FindFileNoCase(sys::IncludeTrailingPathDelimiter(pastaEvento),
                                           NomeArquivoCartaNFe(n->CHAVE_ACESSO_NFE, carta->SEQ, ".xml"));
            const std::string nomePdf = NomeArquivoCartaNFe(n->CHAVE_ACESSO_NFE, carta->SEQ, ".pdf");
            pdfCarta = sys::FindFileNoCase(pastaPdf, nomePdf);
            // The letters page prints it beside the NF-e folder's events.
            if (pdfCarta.empty() || !sys::FileExists(pdfCarta))
                pdfCarta = sys::FindFileNoCase(PastaPdfCartasNFe(comp.Configuracoes().Arquivos().PathNFe), nomePdf);
        }
        if (!pdfCarta.empty() && sys::FileExists(pdfCarta)) {
            email->CCe = true;
            email->PDFCCe = pdfCarta;
            // The letter's XML goes along only when its PDF was found. Without the PDF the user is
            // told and the e-mail still opens with the note's two files.
            if (sys::FileExists(xmlCarta)) email->LbAnexos->Items().Add(xmlCarta);
        } else {
            common::MensagemDialogo("PDF CC-e não encontrado. Sera enviado sem o mesmo!", "VNFe - Envio por e-mail",
                                    "INFO");
        }
    }
    // ShowModal raises only before its loop, when nothing has freed the form.
    email->ShowModal();
    // Ownership is dropped without a delete, because closing the form already frees it and a
    // second delete would corrupt memory. If ShowModal throws, this line is not reached and the
    // unique_ptr frees the form.
    static_cast<void>(email.release());
    return AposAcaoNFe::Recarrega;
}

// One value for the whole program, 0 until an action sets it. Cancelling, voiding and e-mailing
// store their note's code through this reference before they configure the component.
int& CodNFeAtual() {
    static int cod = 0;
    return cod;
}

// Returned by reference so that a print routine can be installed from outside. The function stays
// empty until then, and calling it empty would throw, so it has to be tested first as
// ImprimeDanfeNFe does.
std::function<void(nfe::TOrviNFe&)>& ImpressaoDanfeNFe() {
    static std::function<void(nfe::TOrviNFe&)> impressao;
    return impressao;
}

}  // namespace nfeprogram
