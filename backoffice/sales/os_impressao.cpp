/*
 * Prints service orders in two ways: receipts for a matrix printer in lavanderia mode, and report
 * templates shown in a preview otherwise. EscolheImpressaoOS picks the printout from the order's
 * status. A receipt goes from LeDadosReciboOS to a TMatriz grid, then through PitchesReciboOS and
 * EscPReciboOS to printer bytes, and VisualizaReciboOS shows the grid and sends the bytes. The row
 * numbers in the receipt builders and in PitchesReciboOS describe one layout and must change
 * together. The template path reads its own datasets in ImprimeRelatorioOS.
 */
#include "backoffice/sales/os_impressao.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/execucao.h"
#include "backoffice/sales/modelo_relatorio.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/os_mma_form.h"

#include <backoffice/reports/relatorio.h>
#include <common/control_builder.h>
#include <common/interposer.h>
#include <common/matrix_printer.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <fstream>
#include <stdexcept>

namespace backoffice::sales {

namespace rep = platform::report;
namespace ui = platform::ui;

namespace {

using colunas::Texto;
using colunas::Valor;
using colunas::Data;
// An absent date prints as an empty string, leaving only its label on the receipt.
std::string Data(const std::optional<TDateTime>& d) { return d ? sys::DateToStr(*d) : std::string(); }

// The rule is as wide as the 55-column grid of both receipts, and column 28 is its middle.
const std::string kTraco(55, '-');
constexpr int kCentro = 28;

// Company, customer and lines, the same on both receipts up to `linhaDados` ("DADOS CLIENTE").
int Cabecalho(common::TMatriz& m, const DadosReciboOS& d, int linhaDados) {
    // The length is taken after transliteration, so that an accented letter stored in several
    // bytes does not pull the name to the left. A name of 20 characters starts at column 28 - 10 =
    // 18.
    m.ImpF(2, kCentro - static_cast<int>(common::TMatriz::Translitera(d.razao).size()) / 2, d.razao);
    m.ImpC(3, kCentro, d.endereco + "," + d.numero);
    m.ImpC(4, kCentro, d.cep + " - " + d.cidade + " - " + d.estado);
    m.ImpC(5, kCentro, "Fone " + d.telefone);
    m.Imp(7, 1, "OS: " + std::to_string(d.cod) + "  DATA :" + Data(d.dataEntrada));
    m.Imp(8, 1, "PREVISAO ENTREGA: " + Data(d.dataOrcamento));
    int l = linhaDados;
    m.Imp(l, 1, "DADOS CLIENTE");
    m.Imp(++l, 1, kTraco);
    m.Imp(++l, 1, d.nomeCli + " - " + std::to_string(d.codCli));
    m.Imp(++l, 1, d.endCli + "," + d.numCli);
    m.Imp(++l, 1, d.cepCli + " - " + d.cidCli + " - " + d.estCli);
    m.Imp(++l, 1, "Telefone : " + d.telefoneOS);
    m.Imp(++l, 1, kTraco);
    return l + 1;  // the heading's line
}

// The lines from `primeira`; the sum of their totals.
Currency Itens(common::TMatriz& m, const DadosReciboOS& d, int primeira) {
    Currency soma;
    int l = primeira;
    for (const auto& i : d.itens) {
        m.ImpVal(l, 1, "##0", i.quant.ToDouble());
        m.Imp(l, 5, i.descricao);
        m.Imp(l, 35, i.unid);
        m.ImpVal(l, 38, "#,##0.00", i.valorUnid.ToDouble());
        // The mask's nine characters from column 47 end exactly at column 55, the grid's edge.
        m.ImpVal(l, 47, "##,##0.00", i.valorTotal.ToDouble());
        soma += i.valorTotal;
        ++l;
    }
    return soma;
}

}  // namespace

// In lavanderia mode just two statuses have a receipt and the others give Nenhuma, which prints
// nothing. In the other mode a status without its own case falls back to Abertura, so there is
// something to print for any order.
ImpressaoOS EscolheImpressaoOS(const std::string& status, bool lavanderia) {
    const auto s = Trim(status);
    if (lavanderia) {
        if (s == "ORÇAMENTO") return ImpressaoOS::EntradaLavanderia;
        if (s == "ENTREGUE PRONTO") return ImpressaoOS::EntregaLavanderia;
        return ImpressaoOS::Nenhuma;
    }
    if (s == "ORÇAMENTO") return ImpressaoOS::Orcamento;
    if (s == "ENTREGUE PRONTO") return ImpressaoOS::Conserto;
    if (s == "PRONTO FINALIZAR") return ImpressaoOS::Servico;
    return ImpressaoOS::Abertura;
}

// 32 characters still print at 12 characters per inch, 33 switch to the condensed 17. The
// transliterated text is measured because that is what gets printed.
int PitchDoNomeOS(const std::string& razao) {
    return common::TMatriz::Translitera(razao).size() < 33 ? 12 : 17;
}

// Reads all that a receipt shows in one transaction, so the builders need no database. A missing
// company, order or customer throws; an order with a null COD_CLI ends in the customer error,
// because the comparison with null finds no row. `comParcelas` false leaves `parcelas` empty, as
// the entry receipt has no payment section.
DadosReciboOS LeDadosReciboOS(db::Database& banco, int codEmp, int codOS, bool comParcelas) {
    db::Transaction t(banco);
    db::TransactionScope s(t);
    DadosReciboOS d;
    auto e = db::QueryRow(t,
                          "SELECT RAZAO_EMP, END_EMP, NUMERO_EMP, CEP_EMP, CID_EMP, EST_EMP, TEL_EMP FROM EMPRESA "
                          "WHERE COD_EMP = :E",
                          {{"E", codEmp}});
    if (!e) throw ErroOS("Erro ao buscar dados da empresa");
    d.razao = Texto((*e)["RAZAO_EMP"]);
    d.endereco = Texto((*e)["END_EMP"]);
    d.numero = Texto((*e)["NUMERO_EMP"]);
    d.cep = Texto((*e)["CEP_EMP"]);
    d.cidade = Texto((*e)["CID_EMP"]);
    d.estado = Texto((*e)["EST_EMP"]);
    d.telefone = Texto((*e)["TEL_EMP"]);
    auto o = db::QueryRow(t, "SELECT * FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E", {{"C", codOS}, {"E", codEmp}});
    if (!o) throw ErroOS("Ordem de serviço não encontrada!");
    d.cod = codOS;
    d.dataEntrada = Data((*o)["DATA_ENTRADA"]);
    d.dataOrcamento = Data((*o)["DATA_ORCAMENTO"]);
    d.dataFechamento = Data((*o)["DATA_FECHAMENTO"]);
    d.telefoneOS = Texto((*o)["TELEFONE"]);
    auto c = db::QueryRow(t,
                          "SELECT COD_CLI, NOME_CLI, ENDRES_CLI, NUMRES_CLI, CEPRES_CLI, CIDRES_CLI, ESTRES_CLI FROM CLIENTE "
                          "WHERE COD_CLI = :C",
                          {{"C", (*o)["COD_CLI"]}});
    if (!c) throw ErroOS("Erro ao buscar dados do cliente");
    d.codCli = (*c)["COD_CLI"].AsInteger();
    d.nomeCli = Texto((*c)["NOME_CLI"]);
    d.endCli = Texto((*c)["ENDRES_CLI"]);
    d.numCli = Texto((*c)["NUMRES_CLI"]);
    d.cepCli = Texto((*c)["CEPRES_CLI"]);
    d.cidCli = Texto((*c)["CIDRES_CLI"]);
    d.estCli = Texto((*c)["ESTRES_CLI"]);
    db::Query q(banco, t);
    // The casts bring the amounts to four decimals, the precision of Currency. A null quantity
    // counts as zero.
    q.SetSQL("SELECT QUANT, DESCRICAO, UNID, CAST(VALOR_UNID AS NUMERIC(18,4)) AS VALOR_UNID, "
             "CAST(VALOR_TOTAL AS NUMERIC(18,4)) AS VALOR_TOTAL FROM MMA_ORDEM_ITENS WHERE COD_OS = :C ORDER BY COD");
    q.ParamByName("C").SetAsInteger(codOS);
    for (q.Open(); !q.Eof(); q.Next())
        d.itens.push_back({Currency::FromDouble(q.FieldByName("QUANT").IsNull() ? 0 : q.FieldByName("QUANT").AsFloat()),
                           Valor(q.FieldByName("VALOR_UNID").GetValue()), Valor(q.FieldByName("VALOR_TOTAL").GetValue()),
                           Texto(q.FieldByName("DESCRICAO").GetValue()), Texto(q.FieldByName("UNID").GetValue())});
    q.Close();
    if (comParcelas) {
        // The query object is reused, so it must be closed before its SQL changes. `temPagamento`
        // comes from the payment date, not from the amount paid.
        q.SetSQL("SELECT PARCELA_CTR, VENCTO_CTR, VALOR_CTR, VLRPAGO_CTR, DTPAGTO_CTR FROM CONTAS_RECEBER "
                 "WHERE COD_OS_MMA = :C ORDER BY PARCELA_CTR, COD_CTR");
        q.ParamByName("C").SetAsInteger(codOS);
        for (q.Open(); !q.Eof(); q.Next())
            d.parcelas.push_back({q.FieldByName("PARCELA_CTR").AsInteger(), q.FieldByName("VENCTO_CTR").AsDateTime(),
                                  Valor(q.FieldByName("VALOR_CTR").GetValue()),
                                  Valor(q.FieldByName("VLRPAGO_CTR").GetValue()), !q.FieldByName("DTPAGTO_CTR").IsNull()});
        q.Close();
    }
    s.Commit();
    return d;
}

// Column headings are on row 17, the rule on 18 and the items from 19. Rows after the items move
// down by their number: with two items they fill 19 and 20, row 21 stays blank, the rule is on 22
// and the total on 23. PitchesReciboOS relies on the two closing captions being on 23 + n and 24 +
// n.
common::TMatriz ReciboEntradaLavanderia(const DadosReciboOS& d) {
    common::TMatriz m(55, 20);
    const int cab = Cabecalho(m, d, 10);  // 17
    m.Imp(cab, 1, "Qte Descricao dos Produtos        UN Unitario Sub-Total");
    m.Imp(cab + 1, 1, kTraco);
    const int n = static_cast<int>(d.itens.size());
    const Currency soma = Itens(m, d, 19);
    m.Imp(20 + n, 1, kTraco);
    m.Imp(21 + n, 1, "Total Geral ");
    m.ImpVal(21 + n, 42, "###,###,##0.00", soma.ToDouble());
    m.Imp(22 + n, 1, kTraco);
    m.ImpC(23 + n, kCentro, "COMPROVANTE DE SERVICOS");
    m.ImpC(24 + n, kCentro, "SOLICITADOS");
    m.Imp(25 + n, 1, kTraco);
    return m;
}

common::TMatriz ReciboEntregaLavanderia(const DadosReciboOS& d) {
    common::TMatriz m(55, 20);
    // Row 9 is the one Cabecalho leaves free; the date here is why the customer block starts at 11
    // and everything below sits one row lower than on the entry receipt.
    m.Imp(9, 1, "DATA DA ENTREGA: " + Data(d.dataFechamento));
    const int cab = Cabecalho(m, d, 11);  // 18
    m.Imp(cab, 1, "Qte Descricao dos Produtos        UN UnitArio Sub-Total");
    m.Imp(cab + 1, 1, kTraco);
    const int n = static_cast<int>(d.itens.size());
    // `L` is the blank row after the last item. With two items they take rows 20 and 21, `L` is
    // 22, the payment heading is on 26 and the payments start at `P` = 28.
    const int L = 20 + n;
    const Currency soma = Itens(m, d, 20);
    m.Imp(L + 1, 1, kTraco);
    m.Imp(L + 2, 1, "Total Geral ");
    m.ImpVal(L + 2, 42, "###,###,##0.00", soma.ToDouble());
    m.Imp(L + 3, 1, kTraco);
    m.ImpF(L + 4, 1, "Formas de pagamento");
    m.Imp(L + 5, 1, kTraco);
    int P = L + 6;
    // A single row that has a payment date counts as paid in cash. A single unpaid row is listed
    // as an instalment with its due date.
    if (d.parcelas.size() == 1 && d.parcelas[0].temPagamento) {
        m.Imp(P, 1, "Pagamento a Vista  ");
        m.ImpVal(P, 38, "#,##0.00", d.parcelas[0].pago.ToDouble());
    } else {
        for (const auto& p : d.parcelas) {
            m.Imp(P, 1, "Pac.: " + std::to_string(p.parcela));
            m.Imp(P, 10, "Venc.: " + sys::DateToStr(p.vencimento));
            m.Imp(P, 30, "Valor: ");
            m.ImpVal(P, 38, "#,##0.00", p.valor.ToDouble());
            if (p.pago > Currency()) m.Imp(P, 51, "PAGO");
            // After the loop `P` is the row below the last instalment, while in the cash case it
            // is still the payment's own row. The closing rows are counted from `P` in both cases,
            // and PitchesReciboOS repeats this difference.
            ++P;
        }
    }
    m.Imp(P + 1, 1, kTraco);
    m.ImpC(P + 2, kCentro, "COMPROVANTE DE SERVIÇOS");
    m.ImpC(P + 3, kCentro, "ENTREGUES");
    m.ImpC(P + 4, kCentro, "Obrigado(a). Volte Sempre!");
    m.Imp(P + 5, 1, kTraco);
    return m;
}

// Lists the rows that need a larger type than the default that EscPReciboOS gives to rows missing
// here. Rows are worked out again from the item and instalment counts, so `entrega` and `d` must
// be those the receipt was built with.
std::map<int, int> PitchesReciboOS(const DadosReciboOS& d, bool entrega) {
    std::map<int, int> p;
    p[2] = PitchDoNomeOS(d.razao);
    // The customer's telephone is five rows below DADOS CLIENTE: 10 + 5 on the entry receipt, 11 +
    // 5 on the delivery one. The rule inside this range still prints small, since EscPReciboOS
    // treats rows of dashes apart.
    const int telefone = entrega ? 16 : 15;
    for (int l = 3; l <= telefone; ++l) p[l] = 12;
    const int n = static_cast<int>(d.itens.size());
    if (!entrega) {
        p[23 + n] = p[24 + n] = 12;
        return p;
    }
    const int L = 20 + n;
    p[L + 4] = 12;
    const bool aVista = d.parcelas.size() == 1 && d.parcelas[0].temPagamento;
    // Three instalments and two items give L = 22 and P = 22 + 6 + 3 = 31, so the captions on rows
    // 33 to 35 get the larger type.
    const int P = aVista ? L + 6 : L + 6 + static_cast<int>(d.parcelas.size());
    for (int l = P + 2; l <= P + 4; ++l) p[l] = 12;
    return p;
}

// Rewrites the grid's ESC/P output so that the type size changes from row to row instead of once
// per page. Rows are numbered from 1, like the keys of `pitches`.
std::string EscPReciboOS(const common::TMatriz& recibo, const std::map<int, int>& pitches) {
    // ESC M selects 12 characters per inch and ESC P selects 10; SI turns condensed printing on
    // and DC2 turns it off. Condensed, 10 becomes about 17 and 12 becomes 20, the default. Each
    // string sets both, so nothing carries over from the row before.
    const auto pitch = [](int cpi) -> std::string {
        return cpi == 12 ? "\x1bM\x12" : cpi == 17 ? "\x1bP\x0f" : "\x1bM\x0f";
    };
    std::string bytes = recibo.EscP();
    // Without the form feeds the printer is not told to eject a page after the receipt.
    std::erase(bytes, '\f');
    // The grid's own start (ESC @ and its pitch), then one line per CR LF.
    const std::size_t inicio = bytes.find("\x1b@") + 2;
    std::string r = bytes.substr(0, inicio);
    std::size_t de = inicio;
    // Skips at most two codes, where one that starts with ESC takes two bytes: ESC M followed by
    // SI moves `de` by three. It stops early at the end of the first row.
    for (std::size_t i = 0; i < 2 && de < bytes.size() && bytes[de] != '\r'; ++i)
        de += bytes[de] == '\x1b' ? 2 : 1;  // the page's pitch, replaced line by line
    int linha = 1;
    // Copies one row per CR LF found; bytes after the last CR LF are not carried over.
    for (std::size_t fim; (fim = bytes.find("\r\n", de)) != std::string::npos; de = fim + 2, ++linha) {
        const std::string texto = bytes.substr(de, fim - de);
        const bool traco = !texto.empty() && texto.find_first_not_of('-') == std::string::npos;
        const auto it = pitches.find(linha);
        // A row made only of dashes prints at 20 even when the map names it, because 55 dashes in
        // a larger type would take more width than the rest of the grid.
        r += pitch(traco || it == pitches.end() ? 20 : it->second) + texto + "\r\n";
    }
    return r;
}

// Opens seven datasets in one transaction, binds them to a template, adapts the template to the
// kind of printout and previews it. The datasets have to stay open until rep::prepare has built
// the pages, and the transaction until they are closed.
void ImprimeRelatorioOS(db::Database& banco, int codEmp, int codOS, ImpressaoOS tipo, bool entrega) {
    db::Transaction t(banco);
    db::TransactionScope s(t);
    db::Query empresa(banco, t), config(banco, t), ordem(banco, t), cliente(banco, t), itens(banco, t),
        receber(banco, t), um(banco, t);
    auto abre = [](db::Query& q, const std::string& sql, const db::Binds& b) {
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.Open();
    };
    abre(empresa,
         "SELECT RAZAO_EMP, CNPJ_EMP, END_EMP, NUMERO_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP, TEL_EMP, FAX_EMP FROM "
         "EMPRESA WHERE COD_EMP = :E",
         {{"E", codEmp}});
    abre(config, "SELECT FIRST 1 TERMO_ENTRADA, TERMO_SAIDA FROM MMA_CONFIG ORDER BY COD", {});
    abre(ordem, "SELECT * FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E", {{"C", codOS}, {"E", codEmp}});
    abre(cliente,
         "SELECT C.NOME_CLI, C.ENDRES_CLI, C.NUMRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI, C.ESTRES_CLI, C.CEPRES_CLI, "
         "C.CNPJ_CLI, C.TELRES_CLI FROM CLIENTE C JOIN MMA_ORDEM_SERVICO O ON O.COD_CLI = C.COD_CLI WHERE O.COD = :C",
         {{"C", codOS}});
    abre(itens, "SELECT * FROM MMA_ORDEM_ITENS WHERE COD_OS = :C ORDER BY COD", {{"C", codOS}});
    // The receivables only where the printout shows them (none for a budget).
    abre(receber,
         "SELECT COD_CTR, DATA_CTR, VENCTO_CTR, VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR, PARCELA_CTR, "
         "CASE WHEN DTPAGTO_CTR IS NOT NULL THEN 'PAGO' ELSE '' END AS PAGO FROM CONTAS_RECEBER "
         "WHERE COD_OS_MMA = :C AND :COM = 1 ORDER BY PARCELA_CTR, COD_CTR",
         {{"C", codOS}, {"COM", tipo == ImpressaoOS::Conserto || tipo == ImpressaoOS::Servico ? 1 : 0}});
    // RDB$DATABASE is Firebird's system table with a single row, so this gives the template a
    // dataset of exactly one record.
    abre(um, "SELECT 1 AS UM FROM RDB$DATABASE", {});
    const bool abertura = tipo == ImpressaoOS::Abertura;
    // Budget, repair and service share one template; the block under `!abertura` sets its title
    // and bands to tell them apart.
    rep::Report r = rep::loadTemplate(abertura ? "OS_Abertura.rpt" : "OS_Fechamento.rpt");
    LigaDados(r, {{"EMPRESA", &empresa}, {"CONFIG", &config}, {"OS", &ordem}, {"CLIENTE", &cliente}, {"ITENS", &itens},
                  {"RECEBER", &receber}, {"UM", &um}});
    const std::string logo = sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "logo.bmp";
    // The cast gives null when the template has no object of that name or it is not a picture, and
    // the step is skipped. Without logo.bmp in the program folder the picture is hidden.
    if (auto* l = dynamic_cast<rep::PictureObject*>(r.findObject("Logo"))) {
        if (sys::FileExists(logo))
            l->source = logo;
        else
            l->visible = false;
    }
    if (!abertura) {
        auto* titulo = dynamic_cast<rep::TextObject*>(r.findObject("TituloSecao"));
        auto* termos = dynamic_cast<rep::TextObject*>(r.findObject("TermoSaida"));
        auto banda = [&r](const char* nome, bool on) {
            if (auto* b = r.findBand(nome)) b->visible = on;
        };
        const bool conserto = tipo == ImpressaoOS::Conserto, servico = tipo == ImpressaoOS::Servico;
        if (titulo)
            titulo->text = conserto ? "ITENS DO CONSERTO" : servico ? "ITENS DO SERVIÇO" : "ITENS DO ORÇAMENTO";
        // Outside a repair the text is set to white, which does not show on white paper.
        if (termos) termos->font.color = conserto ? rep::Color::black() : rep::Color::white();
        banda("Termos", conserto);
        banda("Parcelamento", conserto);
        banda("Parcelas", conserto);
        // The Servico band also appears on a delivery, where the kind is Conserto but `entrega` is
        // true.
        banda("Servico", servico || entrega);
    }
    // Puts every dataset back on its first record before the pages are built.
    for (auto* q : {&empresa, &config, &ordem, &cliente, &itens, &receber, &um}) q->First();
    const rep::PreparedReport paginas = rep::prepare(r);
    reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, r.title);
    for (auto* q : {&empresa, &config, &ordem, &cliente, &itens, &receber, &um}) q->Close();
    s.Commit();
}

// Prints as Conserto without looking at the status, because the closing window calls it right
// after Fecha has delivered the order. That kind also makes the query include the receivables just
// written.
void ImprimeEntregaOS(ui::Component*, db::Database& banco, const ContextoOS& ctx, int codOS) {
    ImprimeRelatorioOS(banco, ctx.codEmp, codOS, ImpressaoOS::Conserto, true);
}

// The memo shows the plain grid, while `bytes` holds the same receipt with printer codes; the
// caller must build both from one TMatriz. The handlers capture by reference, which holds because
// ShowModal keeps this function running while the window is open.
void VisualizaReciboOS(ui::Component* owner, const common::TMatriz& recibo, const std::string& bytes) {
    common::TForm p(owner);
    p.SetName("FrmVisualizaOS");
    p.SetCaption("Visualização Ordem de Serviço");
    p.SetClientSize(520, 556);
    auto* memo = common::Cria<common::TMemo>(&p, &p, "MemoPrevia", 4, 4, 512, 512);
    ui::Font fonte = memo->Font();
    // A fixed-width font keeps the grid's columns aligned on screen.
    fonte.name = "Courier New";
    memo->SetFont(fonte);
    memo->Lines().SetText(recibo.Texto());
    memo->SetReadOnly(true);
    auto* imprimir = ComTexto<ui::Button>(&p, &p, "BtnImprimir", "&Imprimir", 312, 522, 100, 26);
    auto* fechar = ComTexto<ui::Button>(&p, &p, "BtnFechar", "&Fechar", 416, 522, 100, 26);
    imprimir->OnClick = [&](ui::Component&) {
        try {
            const std::string porta = common::LeSaidaMatricial().porta;
            if (porta.empty()) throw std::runtime_error("Impressora matricial não configurada (CaminhoImpressora)");
            // Binary mode keeps the stream from translating line ends, which would alter the CR LF
            // pairs and control codes.
            std::ofstream f(porta, std::ios::binary);
            // Opening, writing and closing are tested in turn, since buffered output may fail only
            // when the close flushes it.
            if (!f || !f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !(f.close(), !f.fail()))
                throw std::runtime_error("Não foi possível imprimir em \"" + porta + "\"");
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
        p.Close();
    };
    fechar->OnClick = [&p](ui::Component&) { p.Close(); };
    p.ShowModal();
}

}  // namespace backoffice::sales

namespace backoffice::sales {

// Prints the current order. With lavanderia on, the button acts only while TabManutencao is the
// active page; in both modes an order must be selected.
void TFrmMMA_OS::BtnImprimirClick() {
    if (ctx_.modo.lavanderia) {
        if (PgPrincipal->ActivePage() != TabManutencao || !atual_.cod) return;
    } else {
        if (!common::Acesso(kAcessoOS, "I")) return common::MostraSemPermissao();
        if (!atual_.cod) return;
    }
    try {
        // The status is read from the database, so the choice follows the saved order and not an
        // edit still on screen.
        const auto tipo = EscolheImpressaoOS(os_.Le(atual_.cod).status, ctx_.modo.lavanderia);
        switch (tipo) {
        case ImpressaoOS::Nenhuma: return;
        case ImpressaoOS::EntradaLavanderia:
        case ImpressaoOS::EntregaLavanderia: {
            const bool entrega = tipo == ImpressaoOS::EntregaLavanderia;
            // Instalments are loaded only for the delivery receipt. The same `entrega` then
            // chooses the builder and the pitches, which keeps the row numbers of the two in step.
            const auto d = LeDadosReciboOS(db_, ctx_.codEmp, atual_.cod, entrega);
            const auto m = entrega ? ReciboEntregaLavanderia(d) : ReciboEntradaLavanderia(d);
            return VisualizaReciboOS(this, m, EscPReciboOS(m, PitchesReciboOS(d, entrega)));
        }
        default: return ImprimeRelatorioOS(db_, ctx_.codEmp, atual_.cod, tipo);
        }
    } catch (const std::exception& e) {
        if (std::string(e.what()) == common::kSemPermissao) return common::MostraSemPermissao();
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
