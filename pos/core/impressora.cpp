/*
 * Drives the register's fiscal printer through the component ecf_ and keeps the database and day
 * files in step with it. Most commands go through Executa, which turns an exception into a message
 * and the result 1, so a follow-up such as a side record or a paper cut waits for a 0. Counters
 * are read quietly, failures becoming empty text and then 0, and a side record is written straight
 * after its document, while the printer still shows that document's numbers. Events hooked by
 * LigaEventos save the day's totals before a Z reduction. The last part lays out an X or Z reading
 * as 40-column text.
 */
#include "pos/core/impressora.h"

#include "pos/core/reducao_z.h"
#include "pos/core/texto.h"
#include "pos/core/consulta.h"

#include <devices/ecf/driver/erros.h>
#include <devices/ecf/emulated/ecfvirtual.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

namespace pos {

namespace ecf = devices::ecf;
using platform::db::Value;

void TFiscalECF::Mostra(const std::string& texto) {
    // Aviso is a callback that may be unset; the text is then dropped, and only the caller's
    // return value still tells of the error.
    if (dm_.Aviso) dm_.Aviso(texto, "", "ERRO");
}

// With pulaSem a station without a printer gets 0, as if the command had worked, and f is not run.
// Without it the command reaches the component whatever SemImpressora() says. Thus 0 from a
// skipping command does not prove that something was printed.
template <class F> int TFiscalECF::Executa(bool pulaSem, F&& f) {
    if (pulaSem && SemImpressora()) return 0;
    try {
        // Through the component: its frame checks the grand total and fires
        // the events the data module handles.
        f(ecf_);
        return 0;
    } catch (const std::exception& e) {
        Mostra(e.what());
        return 1;
    }
}

// Blank or non-numeric text gives 0, which is how a counter that could not be read ends up in an
// integer column: "" becomes 0, " 001234" becomes 1234.
int TFiscalECF::NumeroOuZero(const std::string& texto) const { return sys::StrToIntDef(util::Trim(texto), 0); }

// The trailing delimiter is part of the contract: callers append a bare file name to the result.
std::string TFiscalECF::PastaPAF() const {
    return sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(dm_.config.PastaPAF));
}

// Cuts only where the register's row says so. It returns nothing: a failed query or cut is shown,
// but the document printed before it keeps its own result.
void TFiscalECF::CortaPapelECF() {
    std::string corta;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("select CORTA_PAPEL from caixa where cod_cai = :COD_CAI and COD_EMP=:COD_EMP");
        q.ParamByName("COD_CAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("COD_EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        // A register without a row counts as one that does not cut.
        corta = q.Eof() ? "" : util::Trim(q.FieldByName("CORTA_PAPEL").AsString());
        q.Close();
        scope.Commit();
    } catch (const std::exception& e) {
        Mostra(e.what());
        return;
    }
    // Runs after the commit, so the transaction is not held open while the printer works.
    if (corta == "S") Executa(false, [](auto& d) { d.CortaPapel(true); });
}

// The record is written only for a withdrawal the printer accepted. If the record is refused,
// GravaOutrosDocumentosECF shows a message and the result stays 0, because the printer has already
// registered the amount.
int TFiscalECF::SangriaECF(Currency valor) {
    const int r = Executa(false, [&](auto& d) { d.Sangria(valor.ToDouble(), "", "SANGRIA", "DINHEIRO", 0); });
    if (r == 0) GravaOutrosDocumentosECF("CN");
    return r;
}

// Writes only the document's row; the supply's own row and its means of payment come from
// GravaSuprimentoECF, which the caller adds, as AberturaDoDiaECF does.
int TFiscalECF::SuprimentoECF(Currency valor) {
    const int r = Executa(false, [&](auto& d) { d.Suprimento(valor.ToDouble(), "", "SUPRIMENTO", "DINHEIRO", 0); });
    if (r == 0) GravaOutrosDocumentosECF("CN");
    return r;
}

// Opens the day in a fixed order: X reading, optional supply, then the starting counters for the
// day's map. The result is that of the X reading alone.
int TFiscalECF::AberturaDoDiaECF(Currency suprimento) {
    // An inactive printer gives 1 with no message from here.
    if (!ecf_.Ativo()) return 1;
    const int r = Executa(false, [](auto& d) { d.LeituraX(); });
    // No opening row follows a failed reading, so a supply now would be
    // registered again at the next try.
    if (r != 0) return r;
    // A failed supply is shown by SuprimentoECF and skips its records, but the opening still
    // returns 0, since the X reading has been issued.
    if (suprimento > Currency() && SuprimentoECF(suprimento) == 0) GravaSuprimentoECF(suprimento);
    // The folder has to exist before the ini file is written into it. This and the lines below run
    // outside Executa, so a file error reaches the caller as an exception.
    std::filesystem::create_directories(PastaPAF());
    sys::TIniFile ini(sys::FindFileNoCase(PastaPAF(), "MAPARESUMO.INI"));
    // Read after the reading and the supply, so the number kept is the printer's counter once both
    // are out. GravaReducaoZAutomatica reads this key back at the close.
    ini.WriteString("MAPARESUMO", "COOINICIAL", NumeroCupomECF());
    ini.WriteString("MAPARESUMO", "GTINICIAL", GrandeTotalECF());
    return r;
}

int TFiscalECF::LeituraXECF() {
    return Executa(true, [](auto& d) { d.LeituraX(); });
}

// Going through the component matters here: its event before the reduction runs ECFAntesReducaoZ,
// which saves totals that can't be read the same way afterwards.
int TFiscalECF::ReducaoZECF() {
    return Executa(true, [](auto& d) { d.ReducaoZ(sys::Now()); });
}

int TFiscalECF::CancelaCupomECF() {
    const int r = Executa(false, [](auto& d) { d.CancelaCupom(0); });
    if (r == 0) CortaPapelECF();
    return r;
}

// Sells one item; the sign of desconto chooses between discount and surcharge, while the printer
// gets an amount without sign.
int TFiscalECF::VendeItemECF(const std::string& codigo, const std::string& descricao, const std::string& aliquota,
                             const std::string& unidade, Currency quantidade, Currency valorUnitario, Currency desconto) {
    // A negative discount is a surcharge of the same amount.
    const bool acrescimo = desconto < Currency();
    // For example, -1.50 goes out as 1.50 with "A", and 1.50 as 1.50 with "D"; zero goes out as 0
    // with "D". Codes are zero-filled on the left, so "123" is sent as "0000000000123".
    const double valor = std::fabs(desconto.ToDouble());
    const int r = Executa(false, [&](auto& d) {
        // Padded to 13, never cut: a 14-digit packaging barcode keeps its last digit.
        d.VendeItem(util::Length(codigo) >= 13 ? codigo : util::PadLeft(codigo, 13, '0'), descricao, aliquota,
                    quantidade.ToDouble(),
                    valorUnitario.ToDouble(), valor, unidade, "$", acrescimo ? "A" : "D", -1);
    });
    // Called after a refused item too, so the hook must not take it as proof of a sale.
    if (PosComandoECF) PosComandoECF(dm_.sessao.ModeloECF);
    return r;
}

// The period's type picks the component's overload: dates here, reduction numbers (int) in
// LeituraMemoriaFiscalReducaoECF. Changing a parameter's type may therefore change which report is
// asked for.
int TFiscalECF::LeituraMemoriaFiscalDataECF(bool completa, sys::TDateTime inicio, sys::TDateTime fim) {
    return Executa(true, [&](auto& d) {
        if (completa) d.PafMF_LMFC_Impressao(inicio, fim);
        else d.PafMF_LMFS_Impressao(inicio, fim);
    });
}

int TFiscalECF::LeituraMemoriaFiscalReducaoECF(int crzInicial, int crzFinal, bool completa) {
    return Executa(true, [&](auto& d) {
        if (completa) d.PafMF_LMFC_Impressao(crzInicial, crzFinal);
        else d.PafMF_LMFS_Impressao(crzInicial, crzFinal);
    });
}

// Shared frame of the file reports: f gets the component and the full path, and the folder is made
// just before it runs. An error in either step is shown by Executa and gives 1.
int TFiscalECF::Espelho(const std::string& arquivo,
                        const std::function<void(ecf::TOrviECF&, const std::string&)>& f) {
    const std::string caminho = PastaPAF() + arquivo;
    const int r = Executa(true, [&](auto& d) {
        sys::ForceDirectories(PastaPAF());
        f(d, caminho);
    });
    // Without a printer Executa returns 0 and no file was written, so SemImpressora() is asked
    // again before a saved file is announced.
    if (r == 0 && !SemImpressora() && dm_.Aviso) dm_.Aviso("Arquivo gravado em : \r" + caminho, "", "INFO");
    return r;
}

// The file name depends only on completa, so a report by date and one by reduction number go to
// the same path. Copy the first elsewhere if both are needed.
int TFiscalECF::EspelhoMemoriaFiscalDataECF(bool completa, sys::TDateTime inicio, sys::TDateTime fim) {
    return Espelho(completa ? "EspelhoLMFC.txt" : "EspelhoLMFS.txt", [&](ecf::TOrviECF& d, const std::string& c) {
        if (completa) d.PafMF_LMFC_Espelho(inicio, fim, c);
        else d.PafMF_LMFS_Espelho(inicio, fim, c);
    });
}

int TFiscalECF::EspelhoMemoriaFiscalReducaoECF(int crzInicial, int crzFinal, bool completa) {
    return Espelho(completa ? "EspelhoLMFC.txt" : "EspelhoLMFS.txt", [&](ecf::TOrviECF& d, const std::string& c) {
        if (completa) d.PafMF_LMFC_Espelho(crzInicial, crzFinal, c);
        else d.PafMF_LMFS_Espelho(crzInicial, crzFinal, c);
    });
}

int TFiscalECF::EspelhoMFDDataECF(sys::TDateTime inicio, sys::TDateTime fim) {
    return Espelho("EspelhoMFD_Data.txt",
                   [&](ecf::TOrviECF& d, const std::string& c) { d.PafMF_MFD_Espelho(inicio, fim, c); });
}

// Here the two int arguments are COO numbers, and the file name differs from the one by date, so
// both can stand side by side.
int TFiscalECF::EspelhoMFDCOOECF(int cooInicial, int cooFinal) {
    return Espelho("EspelhoMFD_COO.txt",
                   [&](ecf::TOrviECF& d, const std::string& c) { d.PafMF_MFD_Espelho(cooInicial, cooFinal, c); });
}

int TFiscalECF::ProgramaAliquotaECF(bool iss, Currency aliquota) {
    // Nothing is programmed without a confirmation. A refusal and an unset Pergunta both return 0,
    // the same value as a rate that was programmed.
    if (!dm_.Pergunta ||
        !dm_.Pergunta("Confirma a programação da alíquota ", "Programação de Alíquota"))
        return 0;
    return Executa(false, [&](auto& d) { d.ProgramaAliquota(aliquota.ToDouble(), iss ? 'S' : 'T', ""); });
}

// A printer with one fixed management report (DataRegis) neither programs
// nor counts them: nothing is programmed and the counter is unread, without
// the component's box on every table's conference.
int TFiscalECF::ProgramaRelatorioGerencialECF(const std::string& posicao, std::string descricao) {
    bool semRelatorios = false;
    const int r = Executa(false, [&](auto& d) {
        // Caught inside the lambda because Executa would show a box for it. To Executa the call
        // then looks successful (r is 0), and only the flag tells the two cases apart.
        try {
            d.ProgramaRelatoriosGerenciais(descricao, posicao);
        } catch (const ecf::EOrviECFNaoImplementado&) {
            semRelatorios = true;
        }
    });
    if (semRelatorios) return 1;
    if (r == 0 && dm_.Aviso) dm_.Aviso("Relatório Gerencial programado", "", "INFO");
    return r;
}

// Gives the counter of the first report in the printer's list, not a sum over the reports. The
// text is empty when the list is empty, the printer has no such reports or the reading fails.
std::string TFiscalECF::ContadorRelatorioGerencialECF() {
    std::string contador;
    Executa(false, [&](auto& d) {
        try {
            d.LerTotaisRelatoriosGerenciais();
        } catch (const ecf::EOrviECFNaoImplementado&) {
            return;
        }
        if (d.RelatoriosGerenciais().Count() > 0) contador = std::to_string(d.RelatoriosGerenciais()[0]->Contador);
    });
    return contador;
}

// Rebuilds the sale from the database as a coupon and has the virtual printer take it back out of
// its day. False means the coupon was not written off: another kind of printer, an inactive one, a
// sale not found or of another day, an unknown rate, no items left, or an error, which is logged.
bool TFiscalECF::CancelaCupomDaNFCe(int codVen) {
    ecf::TOrviECFVirtual* virtual_ = ecf_.ECFVirtual();
    // The real class of the printer is used below, so this is also the guard against a null
    // virtual_.
    if (!ImpressoraVirtual() || !virtual_ || !ecf_.Ativo()) return false;
    ecf::TOrviECFVirtualClass& impressora = virtual_->ECFVirtualClass();
    try {
        const db::Scoped leitura{dm_.IBTransaction()};
        const auto venda = db::QueryRow(leitura,
                                        "SELECT DATA_VEN, COALESCE(DESCONTO_VEN, 0) AS DESCONTO, COD_CAI FROM VENDAS "
                                        "WHERE COD_VEN = :VEN AND COD_EMP = :EMP",
                                        {{"VEN", codVen}, {"EMP", dm_.sessao.CodEmp}});
        // Another day's coupon went into its own Z already.
        if (!venda || (*venda)["DATA_VEN"].IsNull() ||
            std::floor((*venda)["DATA_VEN"].AsDateTime()) != std::floor(ecf_.DataMovimento()))
            return false;
        // The rate indexes belong to a register, so the one that made the sale is used; the
        // session's register stands in only when the sale names none.
        const int caixa = (*venda)["COD_CAI"].IsNull() ? dm_.sessao.CodCaixa : (*venda)["COD_CAI"].AsInteger();
        ecf::TOrviECFVirtualClassCupom cupom(impressora);
        // The coupon as the sale sent it: each item at its rate, its discount, the sale's discount and payments.
        for (const auto& i : db::QueryRows(leitura,
                                           "SELECT I.COD_PRO, I.QUANT, I.VALOR, COALESCE(I.DESCONTO, 0) AS DESCONTO, "
                                           "TRIM(X.INDICE_ECF) AS INDICE FROM ITENS_VENDA I JOIN PRODUTO P ON P.COD_PRO = "
                                           "I.COD_PRO LEFT JOIN INDICE_ECF X ON X.COD_CAI = :CAI AND X.COD_EMP = :EMP AND "
                                           "X.COD_GRP = P.ICMS_CF_EST WHERE I.COD_VEN = :VEN AND COALESCE(I.CANCELADO, 0) = 0 "
                                           "ORDER BY I.ORDEM",
                                           {{"VEN", codVen}, {"CAI", caixa}, {"EMP", dm_.sessao.CodEmp}})) {
            // The LEFT JOIN keeps an item whose tax group has no index for this register, with
            // INDICE null. It therefore stops the whole write-off here instead of silently
            // dropping out of the coupon.
            std::string indice = i["INDICE"].IsNull() ? std::string() : i["INDICE"].AsString();
            const ecf::TOrviECFAliquota* aliquota = indice.empty() ? nullptr : ecf_.ECF().AchaICMSAliquota(indice);
            if (!aliquota) return false;  // a rate the printer does not hold: its totals are left as they are
            auto* item = cupom.VendeItem(i["COD_PRO"].AsString(), "", i["QUANT"].AsCurrency().ToDouble(),
                                         i["VALOR"].AsCurrency().ToDouble(), "", 0, *aliquota);
            const double desconto = i["DESCONTO"].AsCurrency().ToDouble();
            // DescAcresItem takes a signed amount, negative for a discount: a stored discount of
            // 2.00 is passed as -2.00.
            if (item && desconto != 0) cupom.DescAcresItem(*item, -desconto);
        }
        // Cancelled items were filtered out by the query, so a sale with all its items cancelled
        // has nothing to write off.
        if (cupom.Itens.empty()) return false;
        const Currency desconto = (*venda)["DESCONTO"].AsCurrency();
        if (desconto > Currency()) cupom.SetDescAcresSubtotal(-desconto);
        for (const auto& f : db::QueryRows(leitura, "SELECT COD_FORMA, VALOR FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :VEN",
                                           {{"VEN", codVen}})) {
            const ecf::TOrviECFFormaPagamento* forma = ecf_.ECF().AchaFPGIndice(dm_.BuscaIndiceForma(f["COD_FORMA"].AsInteger()));
            // A payment form the printer does not hold is left out and the write-off goes on,
            // while an unknown rate above ends it.
            if (forma) cupom.EfetuaPagamento(sys::StrToIntDef(forma->Indice, 0), f["VALOR"].AsCurrency().ToDouble(), "");
        }
        // Comes last, after the queries, so a database error on the way leaves before the
        // cancellation is handed over.
        impressora.CancelaCupomEmitido(cupom);
        return true;
    } catch (const std::exception& e) {
        // The cancellation stands at the authority and in the sales; only the printer's day misses it.
        dm_.TextoLog("CUPOM DA NFC-e CANCELADA NÃO BAIXADO NA IMPRESSORA VIRTUAL: " + std::string(e.what()));
        return false;
    }
}

int TFiscalECF::CancelaItemECF(int item) {
    return Executa(false, [&](auto& d) { d.CancelaItemVendido(item); });
}

int TFiscalECF::AbreCupomECF(const std::string& endereco, const std::string& nome, const std::string& documento) {
    return Executa(false, [&](auto& d) {
        // Cleared first, so the customer set for an earlier coupon can't carry over into this one.
        d.ECF().Consumidor().Zera();
        // The member DocumentoCliente decides, not the parameter documento: when it is empty or
        // this filler number, the coupon opens without a customer and the arguments are not used.
        if (DocumentoCliente.empty() || DocumentoCliente == "999.999.999-99") {
            d.AbreCupom();
            ConsumidorNoCupom = false;
            return;
        }
        // The data is taken as a set: a name in the arguments brings the argument's document and
        // address with it, otherwise the three members are used. The two sources are not mixed.
        if (!nome.empty()) d.AbreCupom(documento, nome, endereco);
        else d.AbreCupom(DocumentoCliente, NomeCliente, EnderecoCliente);
        // Set only once AbreCupom has returned, so a refused opening leaves the flag as it was.
        ConsumidorNoCupom = true;
    });
}

// Starts a new collected copy of the report; it is emptied even if the opening then fails or is
// skipped for lack of a printer. An index that is not a number opens report 0.
int TFiscalECF::AbreRelatorioGerencialECF(const std::string& indice) {
    RelatorioGerencial.clear();
    return Executa(true, [&](auto& d) { d.AbreRelatorioGerencial(sys::StrToIntDef(indice, 0)); });
}

int TFiscalECF::LinhaRelatorioGerencialECF(const std::string& linha) {
    const int r = Executa(false, [&](auto& d) { d.LinhaRelatorioGerencial(linha, 0); });
    // Only lines the printer accepted are kept, so the copy matches what was printed.
    if (r == 0) RelatorioGerencial.push_back(linha);
    return r;
}

int TFiscalECF::FechaRelatorioGerencialECF() {
    // A report opened through the component was cut by its closing event.
    const bool cortePendente = Cortar;
    const int r = Executa(false, [](auto& d) { d.FechaRelatorio(); });
    if (r == 0 && !cortePendente) CortaPapelECF();
    return r;
}

// Sends the whole report in one call. Unlike the open, line and close sequence, it leaves
// RelatorioGerencial untouched and does no cut of its own here.
int TFiscalECF::RelatorioGerencialECF(const std::vector<std::string>& linhas, int indice) {
    return Executa(true, [&](auto& d) { d.RelatorioGerencial(linhas, 1, indice); });
}

int TFiscalECF::SubtotalizaCupomECF(Currency v) {
    // A coupon already in payment has been subtotalled; 0 lets the caller go straight on to the
    // payments. An unreadable state does not stop the command.
    if (EstadoECF() == ecf::TOrviECFEstado::estPagamento) return 0;
    return Executa(false, [&](auto& d) { d.SubtotalizaCupom(v.ToDouble(), ""); });
}

// Registers one payment at the printer and then in MEIOS_PAGAMENTOS_ECF. The result speaks for the
// printer alone: a refused record is shown, but the payment already stands and 0 is returned.
int TFiscalECF::EfetuaFormaPagamentoECF(int coo, int ccf, Currency valor, const std::string& indice,
                                        std::string descricao) {
    sys::TDateTime data = 0;
    const std::string dh = DataHoraImpressoraECF();
    // The first six digits are ddmmyy, so "050324143000" is tried as "05/03/24". The station's
    // date is used when the text is short, as without a printer, or is no valid date.
    if (dh.size() < 6 || !sys::TryStrToDate(dh.substr(0, 2) + "/" + dh.substr(2, 2) + "/" + dh.substr(4, 2), data))
        data = sys::Date();
    try {
        // Looked up only when the caller gave no description; it is needed for the record, not for
        // the printer, and stays empty if the index is unknown.
        if (descricao.empty()) {
            if (auto* f = ecf_.ECF().AchaFPGIndice(indice)) descricao = f->Descricao;
        }
        ecf_.EfetuaPagamento(indice, valor.ToDouble(), "", false, 0);
    } catch (const std::exception&) {
        return 1;  // the caller shows the outcome
    }
    // Holds the calling thread for 200 ms after each accepted payment, before the record is
    // written.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // GNF is 0 because this payment belongs to a fiscal coupon, which is identified by its CCF.
    GravaMeioPagamentoECF(descricao, "CUPOM FISCAL", coo, data, 0, ccf, valor);
    return 0;
}

int TFiscalECF::FechaCupomFiscal(const std::string& obs) {
    return Executa(false, [&](auto& d) { d.FechaCupom(obs, 0); });
}

void TFiscalECF::AbreGavetaECF() {
    if (SemImpressora()) return;
    try {
        ecf_.AbreGaveta();
    } catch (const devices::ecf::EOrviECFCMDInvalido& e) {
        // A printer without a drawer: every cash payment would say so again.
        // Noted once in the station's log; the checkout goes on.
        if (!semGaveta_) dm_.TextoLog(e.what());
        // The flag only keeps the log from repeating; the command is still sent on each later
        // call.
        semGaveta_ = true;
    } catch (const std::exception& e) {
        Mostra(e.what());
    }
}

void TFiscalECF::MudaHorarioVeraoECF() { Executa(false, [](auto& d) { d.MudaHorarioVerao(); }); }

// One line per rate: index, type, then the rate with two digits on each side of the point before
// RetiraPonto, so 7 starts as "07.00". Rates must be loaded before the loop. A failure is shown,
// and the result holds the lines gathered until then.
std::string TFiscalECF::RetornoAliquotasECF() {
    std::string r;
    Executa(false, [&](auto& d) {
        d.CarregaAliquotas();
        for (int i = 0; i < d.Aliquotas().Count(); ++i) {
            const auto& a = *d.Aliquotas()[i];
            r += a.Indice + a.Tipo() + ContextoJanelas::RetiraPonto(sys::FormatFloat("00.00", a.Aliquota)) + "\r\n";
        }
    });
    return r;
}

// Empty text means no printer or a failed reading; only the second shows a message.
std::string TFiscalECF::VerificaHorarioVeraoECF() {
    if (SemImpressora()) return "";
    try {
        return ecf_.ECF().GetHorarioVerao() ? "Impressora programada para horário de verão"
                                            : "Impressora não programada para horário de verão";
    } catch (const std::exception& e) {
        Mostra(e.what());
        return "";
    }
}

// With modo 1 the answer is true without any check, provided there is a printer. False stands both
// for no printer, silently, and for a failed check, with its message.
bool TFiscalECF::VerificaGTECF(int modo) {
    if (SemImpressora()) return false;
    if (modo == 1) return true;
    try {
        // The check has no result to test; an exception is its only sign of failure.
        ecf_.DoVerificaValorGT();
        return true;
    } catch (const std::exception& e) {
        Mostra(e.what());
        return false;
    }
}

namespace {

// Reads from the driver behind the component and swallows errors, unlike Executa: these readings
// feed records and files, where a box for each missing counter would interrupt the work. Callers
// must take "" as not read.
template <class F> std::string Texto(TFiscalECF& f, F&& leitura) {
    try {
        return util::Trim(leitura(f.ECF().ECF()));
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

std::string TFiscalECF::NumeroCupomECF() {
    return Texto(*this, [](auto& d) { return d.GetNumCupom(); });
}
std::string TFiscalECF::NumeroCCFECF() {
    return Texto(*this, [](auto& d) { return d.GetNumCCF(); });
}
std::string TFiscalECF::NumeroGNFECF() {
    return Texto(*this, [](auto& d) { return d.GetNumGNF(); });
}
std::string TFiscalECF::NumeroGRGECF() {
    return Texto(*this, [](auto& d) { return d.GetNumGRG(); });
}
std::string TFiscalECF::NumeroCDCECF() {
    return Texto(*this, [](auto& d) { return d.GetNumCDC(); });
}

// Zero can mean an empty subtotal or a failed reading; the message is the only difference.
Currency TFiscalECF::SubTotalECF() {
    try {
        return Currency::FromDouble(ecf_.ECF().GetSubtotal());
    } catch (const std::exception& e) {
        Mostra(e.what());
        return Currency();
    }
}

std::string TFiscalECF::GrandeTotalECF() {
    if (SemImpressora()) return "";
    return Texto(*this, [](auto& d) { return sys::FloatToStr(d.GetGrandeTotal()); });
}

// Twelve digits, ddmmyyhhnnss, with nn for minutes: 5 March 2024 14:30 gives "050324143000".
// EfetuaFormaPagamentoECF cuts the date out by position, so the order must stay.
std::string TFiscalECF::DataHoraImpressoraECF() {
    if (SemImpressora()) return "";
    return Texto(*this, [](auto& d) {
        const sys::TDateTime dh = d.GetDataHora();
        return sys::FormatDateTime("ddmmyy", dh) + sys::FormatDateTime("hhnnss", dh);
    });
}

// The whole part of a TDateTime is the day, so floor drops the time. No printer gives 0, but a
// printer that fails to answer gives the station's date.
sys::TDateTime TFiscalECF::DataImpressoraECF() {
    if (SemImpressora()) return 0;
    try {
        return std::floor(ecf_.ECF().GetDataHora());
    } catch (const std::exception&) {
        return sys::Date();
    }
}

// Three outcomes to tell apart: "" without a printer, "000000" when there is no movement date or
// it can't be read, else ddmmyy.
std::string TFiscalECF::DataMovimentoECF() {
    if (SemImpressora()) return "";
    try {
        const sys::TDateTime d = ecf_.ECF().GetDataMovimento();
        return d <= 0 ? "000000" : sys::FormatDateTime("ddmmyy", d);
    } catch (const std::exception&) {
        return "000000";
    }
}

// Gives a usable moment in each case, falling back to the station's clock, so the side records can
// be dated even when the printer does not answer.
sys::TDateTime TFiscalECF::DataHoraECF() {
    if (SemImpressora()) return sys::Now();
    try {
        const sys::TDateTime d = ecf_.ECF().GetDataHora();
        return d > 0 ? d : sys::Now();
    } catch (const std::exception&) {
        return sys::Now();
    }
}

// A failed reading becomes estDesconhecido with no message; VerificaEcfBloqueada then issues
// neither Z nor X.
ecf::TOrviECFEstado TFiscalECF::EstadoECF() {
    try {
        return ecf_.Estado();
    } catch (const std::exception&) {
        return ecf::TOrviECFEstado::estDesconhecido;
    }
}

// ModeloCOOAdiantado shows a counter one ahead of the document just issued, so 124 there stands
// for 123. A 0, the sign of an unread counter, stays 0 rather than becoming -1.
int TFiscalECF::COOAtual() {
    const int coo = NumeroOuZero(NumeroCupomECF());
    return dm_.sessao.ModeloECF == ModeloCOOAdiantado && coo > 0 ? coo - 1 : coo;
}

namespace {

// One side record in the data module's transaction; false when the database
// refused it. `binds` runs after the statement is set, as the printer's
// counters it reads were read before.
template <class F> bool GravaRegistro(ContextoJanelas& dm, const char* sql, F binds) {
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL(sql);
        // binds() is called inside the try, so an exception from it also counts as a refused
        // record.
        for (const auto& [nome, valor] : binds()) q.ParamByName(nome).SetValue(valor);
        q.ExecSQL();
        scope.Commit();
        return true;
    } catch (const std::exception& e) {
        // The withdrawal, supply and payment methods write their records outside Executa, so this
        // exception passes through them to their caller, even though the printer has done its
        // part.
        if (dm.ConexaoEncerrada(e)) throw;  // nothing later can be written either
        return false;
    }
}

}  // namespace

// Call it straight after the document is issued: COO and GNF are read from the printer at this
// moment, not passed in. GRG is read only for "RG" and CDC only for "CC"; other types store 0 in
// both.
void TFiscalECF::GravaOutrosDocumentosECF(const std::string& tipo) {
    const std::string t = util::Trim(tipo);
    if (!GravaRegistro(dm_,
                       "INSERT INTO OUTROS_DOCUMENTOS_ECF (CODIGO, COD_CAI, COD_EMP, COO, GNF, GRG, CDC, DESCRICAO, "
                       "DATA_FINAL, HORA_FINAL) VALUES(GEN_ID(GNT_COD_OUTROS_DOCUMENTOS, 1), :CODCAI, :CODEMP, :COO, :GNF, "
                       ":GRG, :CDC, :DESC, :DATA, :HORA)",
                       [&] {
                           // Read once and split below, so date and time can't fall on different
                           // sides of midnight: 45000.75 gives day 45000 and time 0.75, which is
                           // 18:00.
                           const sys::TDateTime dh = DataHoraECF();
                           return platform::db::Binds{
                               {"CODCAI", dm_.sessao.CodCaixa},
                               {"CODEMP", dm_.sessao.CodEmp},
                               {"COO", COOAtual()},
                               {"GNF", NumeroOuZero(NumeroGNFECF())},
                               {"GRG", t == "RG" ? NumeroOuZero(NumeroGRGECF()) : 0},
                               {"CDC", t == "CC" ? NumeroOuZero(NumeroCDCECF()) : 0},
                               {"DESC", t},
                               {"DATA", Value::Date(std::floor(dh))},
                               {"HORA", Value::Time(dh - std::floor(dh))}};
                       }))
        Mostra("Erro ao gravar na tabela outros_documentos_ecf");
}

// Takes its counters from the caller, as a coupon and a supply fill different ones. The means of
// payment is cut to 15 characters, so "CARTAO DE CREDITO" is stored as "CARTAO DE CREDI"; the time
// part of data is dropped.
void TFiscalECF::GravaMeioPagamentoECF(const std::string& meio, const std::string& tipoDocumento, int coo,
                                       sys::TDateTime data, int gnf, int ccf, Currency valor) {
    if (!GravaRegistro(dm_,
                       "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, COD_CAI, COD_EMP, COO, CCF, GNF, MEIO_PAGAMENTO, "
                       "VALOR_PAGO, DATA, TIPO_DOCUMENTO) VALUES(GEN_ID(GNT_COD_MEIOS_PAGAMENTO, 1), :CODCAI, :CODEMP, "
                       ":COO, :CCF, :GNF, :MEIO, :VALOR, :DATA, :TPDOC)",
                       [&] {
                           return platform::db::Binds{{"CODCAI", dm_.sessao.CodCaixa},
                                                      {"CODEMP", dm_.sessao.CodEmp},
                                                      {"COO", coo},
                                                      {"CCF", ccf},
                                                      {"GNF", gnf},
                                                      {"MEIO", util::Copy(meio, 1, 15)},
                                                      {"VALOR", valor},
                                                      {"DATA", Value::Date(std::floor(data))},
                                                      {"TPDOC", util::Trim(tipoDocumento)}};
                       }))
        Mostra("Erro ao gravar na tabela meios_pagamentos_ecf");
}

void TFiscalECF::GravaSuprimentoECF(Currency valor) {
    const std::string fp = dm_.BuscaDescricaoFormaNaECF(dm_.BuscaFormaPagamento("DN"));
    const sys::TDateTime dh = DataHoraECF();
    // Moment and COO are taken once, before the first insert, so the supply's row and its payment
    // row carry the same values.
    const int coo = COOAtual();
    if (!GravaRegistro(dm_,
                       "INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COO, COD_CAI, COD_EMP, VALOR, FORMA_PAGAMENTO, "
                       "COD_USU) VALUES(GEN_ID(GNT_COD_SUPRIMENTOS_ECF, 1), :DATAHORA, :COO, :CODCAI, :CODEMP, :VALOR, :FP, "
                       ":CODUSU)",
                       [&] {
                           return platform::db::Binds{{"DATAHORA", Value::DateTime(dh)},
                                                      {"COO", coo},
                                                      {"CODCAI", dm_.sessao.CodCaixa},
                                                      {"CODEMP", dm_.sessao.CodEmp},
                                                      {"VALOR", valor},
                                                      {"FP", fp},
                                                      {"CODUSU", dm_.sessao.CodUsu}};
                       }))
        Mostra("Erro ao Gravar o Suprimento");
    // Written even if the supply's own row was refused. The CCF is 0, as a supply is a non-fiscal
    // document and is identified by its GNF.
    GravaMeioPagamentoECF(fp, "COMP.NAO FISCAL", coo, dh, NumeroOuZero(NumeroGNFECF()), 0, valor);
}

// Dumps the day's totals to TOTS.INI from the driver itself. There is no catch, so a failed
// reading leaves through ECFAntesReducaoZ to the component that fired the event.
void TFiscalECF::GravaTotalizadoresIni() {
    std::filesystem::create_directories(PastaPAF());
    const std::string arquivo = sys::FindFileNoCase(PastaPAF(), "TOTS.INI");
    // The old file goes first: rate keys are built from the printer's table, and keys of rates no
    // longer in it would otherwise remain.
    sys::DeleteFile(arquivo);
    sys::TIniFile ini(arquivo);
    auto& d = ecf_.ECF();
    // Passing through Currency removes binary rounding noise before the text is made:
    // 0.30000000000000004 is written as 0.3.
    auto total = [](double v) { return sys::FloatToStr(Currency::FromDouble(v).ToDouble()); };
    const std::pair<const char*, double (ecf::TOrviECFClass::*)()> totais[] = {
        {"TotalSubstituicaoTributaria", &ecf::TOrviECFClass::GetTotalSubstituicaoTributaria},
        {"TotalSubstituicaoTributariaISSQN", &ecf::TOrviECFClass::GetTotalSubstituicaoTributariaISSQN},
        {"TotalIsencao", &ecf::TOrviECFClass::GetTotalIsencao},
        {"TotalIsencaoISSQN", &ecf::TOrviECFClass::GetTotalIsencaoISSQN},
        {"TotalDescontos", &ecf::TOrviECFClass::GetTotalDescontos},
        {"TotalDescontosISSQN", &ecf::TOrviECFClass::GetTotalDescontosISSQN},
        {"TotalAcrescimos", &ecf::TOrviECFClass::GetTotalAcrescimos},
        {"TotalAcrescimosISSQN", &ecf::TOrviECFClass::GetTotalAcrescimosISSQN},
        {"TotalCancelamentos", &ecf::TOrviECFClass::GetTotalCancelamentos},
        {"TotalCancelamentosISSQN", &ecf::TOrviECFClass::GetTotalCancelamentosISSQN},
        {"TotalNaoFiscal", &ecf::TOrviECFClass::GetTotalNaoFiscal},
        {"VendaBruta", &ecf::TOrviECFClass::GetVendaBruta}};
    for (auto [nome, leitura] : totais) ini.WriteString("Totalizadores", nome, total((d.*leitura)()));
    // Has to come before the loop, which writes the totals this call reads from the printer.
    d.LerTotaisAliquota();
    for (int i = 0; i < d.Aliquotas().Count(); ++i) {
        const auto& a = *d.Aliquotas()[i];
        // The key is the position from 00, the type and the rate, so two entries with the same
        // type and rate still get keys of their own.
        ini.WriteString("Aliquotas",
                        sys::FormatFloat("00", i) + a.Tipo() + ContextoJanelas::RetiraPonto(sys::FormatFloat("00.00", a.Aliquota)),
                        total(a.Total));
    }
    ini.WriteString("Totalizadores", "VendaBruta", total(d.GetVendaBruta()));
    ini.WriteString("Totalizadores", "COOInicial", d.GetNumCOOInicial());
}

// Joins the printer's data of its last reduction with the COO saved at the day's opening and hands
// both to GravaReducaoZ. It must run after the reduction, or the data would be that of an earlier
// one.
void TFiscalECF::GravaReducaoZAutomatica() {
    sys::TMemIniFile dados(util::SplitLines(ecf_.ECF().GetDadosUltimaReducaoZ()));
    const std::string mapa = sys::FindFileNoCase(PastaPAF(), "MAPARESUMO.INI");
    // "0" stands for a day whose opening left no file or no key.
    const std::string coo =
        sys::FileExists(mapa) ? sys::TIniFile(mapa).ReadString("MAPARESUMO", "COOINICIAL", "0") : std::string("0");
    dados.WriteString("ECF", "COOINICIAL_MAPA", coo);
    GravaReducaoZ(dm_, ecf_.ECF().Aliquotas(), dados);
}

void TFiscalECF::ECFAntesReducaoZ() {
    if (StatusFechamento) StatusFechamento("Gravando totalizadores...");
    GravaTotalizadoresIni();
    // The day's totals as they stand, before the reduction clears them.
    DocumentoReducaoZ.clear();
    // A failure here is only logged and the reduction goes on; DocumentoReducaoZ then stays empty,
    // since it was cleared beforehand, and can't show an earlier day.
    try {
        ecf_.DadosReducaoZ();
        DocumentoReducaoZ = DocumentoLeitura(ecf_.DadosReducaoZClass(), true, ecf_.CNPJ(), ecf_.IE());
    } catch (const std::exception& e) {
        dm_.TextoLog(std::string("Dados da Redução Z não lidos: ") + e.what());
    }
    if (StatusFechamento) StatusFechamento("Emitindo Resdução Z...");
}

void TFiscalECF::ECFMsgPoucoPapel() {
    // While TecladoBloqueado is set the notice is dropped, not kept for later.
    if (!dm_.TecladoBloqueado && dm_.Aviso) dm_.Aviso("Detectado pouco papel!", "MVPDV - Aviso!", "INFO");
}

// The handlers hold this, so they must not fire after the object is gone. The low-paper event sits
// on the inner ECF() object, the others on the component; another driver object there would need
// it set again.
void TFiscalECF::LigaEventos() {
    ecf_.OnAntesReducaoZ = [this] { ECFAntesReducaoZ(); };
    ecf_.OnDepoisAbreCupomVinculado = [this] { ECFDepoisAbreCupomVinculado(); };
    ecf_.OnDepoisAbreNaoFiscal = [this](const std::string&, const std::string&, const std::string&) {
        ECFDepoisAbreNaoFiscal();
    };
    ecf_.OnDepoisAbreRelatorioGerencial = [this](int) { ECFDepoisAbreRelatorioGerencial(); };
    ecf_.OnDepoisCancelaNaoFiscal = [this] { ECFDepoisCancelaNaoFiscal(); };
    ecf_.OnDepoisFechaNaoFiscal = [this](const std::string&, int) { ECFDepoisFechaNaoFiscal(); };
    ecf_.OnDepoisFechaRelatorio = [this] { ECFDepoisFechaRelatorio(); };
    ecf_.ECF().OnMsgPoucoPapel = [this] { ECFMsgPoucoPapel(); };
}

// Cortar is a one-time request: it is cleared after the attempt, even when the register's setting
// says not to cut, so it can't cut a later document.
void TFiscalECF::CortaSePedido() {
    if (!Cortar) return;
    CortaPapelECF();
    Cortar = false;
}

// Brings the printer to a usable state at the start: in training, a blocked virtual printer is
// moved back a day; then a pending Z or X is issued.
void TFiscalECF::VerificaEcfBloqueada(bool treinamento) {
    if (EstadoECF() == ecf::TOrviECFEstado::estBloqueada && treinamento &&
        ecf_.Modelo() == ecf::TOrviECFModelo::ecfECFVirtual) {
        // The day is changed only while the printer is inactive, and Ativar comes after it.
        ecf_.Desativar();
        try {
            sys::TIniFile ini(sys::FindFileNoCase(dm_.Pasta, "OrviECF001.ini"));
            // A whole unit of TDateTime is one day, so on 01/03/2025 this writes 28/02/2025.
            ini.WriteString("Variaveis", "DiaMovimento", sys::FormatDateTime("dd/mm/yyyy", sys::Now() - 1));
        } catch (const std::exception&) {
            // The printer comes back even when the day could not be moved.
        }
        ecf_.Ativar();
    }
    // Read again, because the restart above may have changed the state. At most one document is
    // issued per call.
    const ecf::TOrviECFEstado e = EstadoECF();
    if (e == ecf::TOrviECFEstado::estRequerZ) ReducaoZECF();
    else if (e == ecf::TOrviECFEstado::estRequerX) LeituraXECF();
}

}  // namespace pos

namespace pos {

namespace {

// Width shared by the lines, the rules and the centred heading; the three must agree for the
// columns to line up.
constexpr int kColunasLeitura = 40;

// A value left and one right across the line.
std::string Justificada(const std::string& esquerda, const std::string& direita) {
    // "CNPJ:" with a 14-character number gets 40 - 19 = 21 spaces. When both texts leave no room,
    // one space parts them and the line runs past the width; no amount is cut.
    const std::size_t n = util::Length(esquerda) + util::Length(direita);
    return esquerda + std::string(n < kColunasLeitura ? kColunasLeitura - n : 1, ' ') + direita;
}

// A caption centred in a rule of "-".
std::string Secao(const std::string& titulo) {
    const std::size_t n = util::Length(titulo);
    if (n >= kColunasLeitura) return titulo;
    // An odd remainder goes to the right: " Formas de Pagamento " has 21 characters, which leaves
    // 9 dashes before it and 10 after.
    const std::size_t esquerda = (kColunasLeitura - n) / 2;
    return std::string(esquerda, '-') + titulo + std::string(kColunasLeitura - n - esquerda, '-');
}

// Counters and amounts the printer did not give are read as -1: shown as none.
std::string Valor(double v) { return sys::FormatFloat("###,###,##0.00", v < 0 ? 0 : v); }
// Filled with zeros to the given digits: 7 in four digits is "0007", and an unread -1 is "0000".
std::string Contador(int v, int digitos) {
    return sys::FormatFloat(std::string(static_cast<std::size_t>(digitos), '0'), v < 0 ? 0 : v);
}

}  // namespace

// Lays out a reading from data already loaded, without touching the printer, so the caller must
// fill z first. Blank registrations and unset dates lose their line, while counters and totals are
// listed even at zero.
std::vector<std::string> DocumentoLeitura(const ecf::TOrviECFDadosRZ& z, bool reducaoZ, const std::string& cnpj,
                                          const std::string& ie) {
    // The payment and non-fiscal lists are reached through this non-const reference; they are only
    // read here.
    auto& dados = const_cast<ecf::TOrviECFDadosRZ&>(z);
    std::vector<std::string> l;
    l.push_back(CentralizaTexto(reducaoZ ? "REDUÇÃO Z" : "LEITURA X", std::to_string(kColunasLeitura), " "));
    if (!util::Trim(cnpj).empty()) l.push_back(Justificada("CNPJ:", util::Trim(cnpj)));
    if (!util::Trim(ie).empty()) l.push_back(Justificada("IE:", util::Trim(ie)));
    l.push_back(Justificada("ECF: " + util::Trim(z.NumeroDoECF), "Série: " + util::Trim(z.NumeroDeSerie)));
    if (z.DataDaImpressora > 0) l.push_back(Justificada("Data:", sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", z.DataDaImpressora)));
    if (z.DataDoMovimento() > 0) l.push_back(Justificada("Movimento:", sys::FormatDateTime("dd/mm/yyyy", z.DataDoMovimento())));
    // The document is built before the reduction happens, so its number is the next one: CRZ 41
    // prints "0042". An unread -1 is raised to 0 first and prints "0001".
    if (reducaoZ) l.push_back(Justificada("Redução Z Nº:", Contador(std::max(z.CRZ, 0) + 1, 4)));
    l.push_back(Secao(" Contadores "));
    // Uses the same next number as the heading on a Z; an X reading shows the counter as it
    // stands.
    l.push_back(Justificada("Reduções Z (CRZ):", Contador(reducaoZ ? std::max(z.CRZ, 0) + 1 : z.CRZ, 4)));
    l.push_back(Justificada("Reinício de Operação (CRO):", Contador(z.CRO, 4)));
    // This counter comes as text, so blank is its sign for not given and is shown as "000000".
    l.push_back(Justificada("COO do Primeiro Cupom:", util::Trim(z.NumeroCOOInicial).empty() ? Contador(0, 6)
                                                                                            : util::Trim(z.NumeroCOOInicial)));
    l.push_back(Justificada("COO do Último Cupom:", Contador(z.COO, 6)));
    l.push_back(Justificada("Cupons Fiscais (CCF):", Contador(z.CCF, 6)));
    l.push_back(Justificada("Não Fiscais (GNF):", Contador(z.GNF, 6)));
    l.push_back(Justificada("Relatórios Gerenciais (GRG):", Contador(z.GRG, 6)));
    l.push_back(Justificada("Comprovantes de Crédito (CDC):", Contador(z.CDC, 4)));
    l.push_back(Secao(" Totalizadores "));
    l.push_back(Justificada("Totalizador Geral:", Valor(z.ValorGrandeTotal)));
    l.push_back(Justificada("Venda Bruta Diária:", Valor(z.ValorVendaBruta)));
    l.push_back(Justificada("Cancelamentos:", Valor(z.CancelamentoICMS)));
    l.push_back(Justificada("Descontos:", Valor(z.DescontoICMS)));
    l.push_back(Justificada("Acréscimos:", Valor(z.AcrescimoICMS)));
    l.push_back(Justificada("Venda Líquida:", Valor(z.VendaLiquida)));
    l.push_back(Secao(" Total Vendido por Alíquota "));
    l.push_back(Justificada("Substituição Tributária (FF)", Valor(z.SubstituicaoTributariaICMS)));
    l.push_back(Justificada("Isenção (II)", Valor(z.IsentoICMS)));
    l.push_back(Justificada("Não Incidência (NN)", Valor(z.NaoTributadoICMS)));
    // A rate with index "01", type T and 18 percent is labelled "01 T18.00%".
    for (const auto& a : z.TodasAliquotas())
        l.push_back(Justificada(util::Trim(a->Indice) + " " + std::string(1, a->Tipo()) +
                                    sys::FormatFloat("#0.00", a->Aliquota) + "%",
                                Valor(a->Total)));
    l.push_back(Secao(" Formas de Pagamento "));
    for (const auto& f : dados.MeiosDePagamento())
        l.push_back(Justificada(util::Trim(f->Indice) + "  " + util::Trim(f->Descricao), Valor(f->Total)));
    l.push_back(Secao(" Comprovantes Não Fiscais "));
    for (const auto& c : dados.TotalizadoresNaoFiscais())
        l.push_back(Justificada(util::Trim(c->Indice) + "  " + util::Trim(c->Descricao), Valor(c->Total)));
    l.push_back(std::string(kColunasLeitura, '-'));
    return l;
}

// Loads the data and returns the text without issuing an X reading at the printer. There is no
// catch, so a failed reading reaches the caller.
std::vector<std::string> TFiscalECF::DocumentoLeituraX() {
    ecf_.DadosReducaoZ();
    return DocumentoLeitura(ecf_.DadosReducaoZClass(), false, ecf_.CNPJ(), ecf_.IE());
}

}  // namespace pos
