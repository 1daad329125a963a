/*
 * Keeps the instalments owed by card administrators: created by hand or from a sale, changed or
 * deleted while open, received in a batch, listed, and printed as duplicates. The first part is
 * plain Currency arithmetic: split, fee, net and the spread of a receipt. The writing methods of
 * CartaoReceber check the access right and then work inside Transacao, where a refusal is thrown.
 * An instalment is open while DATA_PAGAMENTO is null; deletions, the receipt and changes of amount
 * or dates test this in their WHERE, so the row count tells whether it was still open. Instalment
 * lists share Lista and LeLinha.
 */
#include "backoffice/finance/cartao.h"
#include "backoffice/finance/comum_receber.h"
#include "backoffice/base/empresas_usuario.h"

#include "backoffice/finance/contas_corrente.h"
#include "backoffice/finance/registros.h"

#include <common/amount_words.h>
#include <common/register_forms.h>
#include <common/text_helpers.h>
#include <platform/sys/format.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <cmath>
#include <stdexcept>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// ---------------------------------------------------------------- rules

std::vector<ParcelaCartao> DivideCartao(Currency valor, int n, TDateTime data, int dias) {
    // Equal parts rounded to cents, with the remainder put in one instalment so that the sum
    // equals `valor`. 100.00 in 3 leaves 0.01 over and gives 33.34, 33.33, 33.33; 200.00 in 3 is
    // 0.01 short and gives 66.67, 66.67, 66.66. With `n` of 0 or less the list is empty, which
    // also keeps the division from zero.
    std::vector<ParcelaCartao> r;
    if (n <= 0) return r;
    const Currency parte = (valor / n).RoundHalfEven(2);
    const Currency resto = valor - parte * n;
    // Due dates count days from the date without its time: with `dias` 30 the instalments fall 30,
    // 60 and 90 days later, not on the same day of each month.
    for (int k = 1; k <= n; ++k)
        r.push_back({k, parte, platform::sys::IncDay(platform::sys::DateOf(data), k * dias)});
    if (resto > Currency()) r.front().valor += resto;
    else if (resto < Currency()) r.back().valor += resto;
    return r;
}

namespace {
// a × b / 100 rounded once to four decimals, ties to the even digit.
Currency Percentual(Currency a, Currency b) {
    // The product of two raw values carries the scale twice, so it is divided by the scale once,
    // and by 100 for the percentage. It can exceed 64 bits, hence the wider type. With a scale of
    // 10000, 80.00 at 2.50 is 800000 × 25000 / 1000000 = 20000, or 2.00.
    const __int128 n = static_cast<__int128>(a.Raw()) * b.Raw();
    const __int128 d = static_cast<__int128>(Currency::kScale) * 100;
    __int128 q = n / d, r = n % d;
    if (r < 0) r = -r;
    const __int128 dobro = 2 * r;
    // Doubling the remainder compares it with one half without fractions. Division truncates
    // towards zero, so the step goes away from zero by the sign of `n`: 2.5 stays 2, 3.5 becomes 4
    // and -3.5 becomes -4.
    if (dobro > d || (dobro == d && (q % 2 != 0))) q += n < 0 ? -1 : 1;
    return Currency::FromRaw(static_cast<std::int64_t>(q));
}
}  // namespace

// `taxa` is a percentage, not a fraction: 2.50 on 80.00 is 2.00, and the net is 78.00. The fee
// keeps four decimals, so a net can hold parts of a cent until Centavos rounds what is saved.
Currency ParteDaTaxa(Currency valor, Currency taxa) { return Percentual(valor, taxa); }
Currency LiquidoCartao(Currency valor, Currency taxa) { return valor - ParteDaTaxa(valor, taxa); }

// The fee is worked out row by row, since rows can have different rates. The net is gross minus
// fee; surcharge and discount are summed apart and do not enter it.
TotaisCartao SomaTotaisCartao(const std::vector<LinhaCartao>& linhas) {
    TotaisCartao t;
    for (const auto& l : linhas) {
        t.bruto += l.valor;
        t.taxa += ParteDaTaxa(l.valor, l.taxa);
        t.acrescimo += l.acrescimo;
        t.desconto += l.desconto;
    }
    t.liquido = t.bruto - t.taxa;
    return t;
}

std::vector<BaixaParcelaCartao> RateiaBaixaCartao(const std::vector<Currency>& liquidos, Currency bruto,
                                                 Currency acrescimo, Currency desconto) {
    // Without a gross there is nothing to spread by (no division by zero).
    const bool reparte = bruto != Currency();
    const Currency pa = reparte ? acrescimo * Currency(100) / bruto : Currency();
    const Currency pd = reparte ? desconto * Currency(100) / bruto : Currency();
    std::vector<BaixaParcelaCartao> r;
    for (const Currency l : liquidos) {
        BaixaParcelaCartao b;
        b.acrescimo = Percentual(l, pa);
        b.desconto = Percentual(l, pd);
        b.recebido = l + b.acrescimo - b.desconto;
        r.push_back(b);
    }
    return r;
}

// Document "123", instalment 1 of 3, becomes "123-1/3-C".
std::string ParcelaDuplicataCartao(const std::string& documento, int parcela, int n) {
    return Trim(documento) + "-" + std::to_string(parcela) + "/" + std::to_string(n) + "-C";
}

// ---------------------------------------------------------------- the duplicate page

void MontaDuplicataCartao(common::TMatriz& m, const VendaDuplicataCartao& venda, const ParcelaDuplicataLinha& p,
                          int n, int numero) {
    const LinhaCartao& l = p.linha;
    // Filled by position, so the order here must follow the members of PaginaDuplicata. The page
    // takes both the sale's total and this instalment's amount.
    PaginaDuplicata g{l.emissao, l.vencimento, venda.total, l.valor, ParcelaDuplicataCartao(l.documento, l.parcela, n),
                      numero, l.codCli, l.nomeCli, p.endereco, p.bairro, p.cidade, p.cep, p.estado, p.cnpj,
                      p.inscricao, p.fj};
    ImprimeDuplicata(m, g);
}

// ---------------------------------------------------------------- database

namespace {

using detail::Recusa;

// Blank text is stored as NULL, so an empty document and one of spaces end up the same in the
// table.
db::Value TextoOuNulo(const std::string& s) {
    const std::string t = Trim(s);
    return t.empty() ? db::Value() : db::Value(t);
}

using detail::Transacao;

ResultadoReceber SemDireito() { return {false, common::kSemPermissao, ""}; }

Currency Centavos(Currency c) { return c.RoundHalfEven(2); }

// The instalments with what the lists show of them.
constexpr const char* kSelectCartao =
    "SELECT C.CODIGO, C.CODIGO_BANDEIRA, C.PARCELA, C.COD_CLI, C.COD_CAI, C.COD_EMP, C.COD_VEN, "
    "C.CODIGO_DUPLICATA, C.EMISSAO, C.VENCIMENTO, C.DATA_PAGAMENTO, C.VALOR, C.TAXA, C.ACRESCIMO, C.DESCONTO, "
    "C.VALOR_PAGO, C.DOCUMENTO, B.DESCRICAO AS BANDEIRA, B.TIPO_CARTAO, A.DESCRICAO AS ADMINISTRADORA, "
    "CL.NOME_CLI, TV.NOME_TPV "
    "FROM CONTAS_RECEBER_ADM_CARTAO C "
    "JOIN BANDEIRAS_CARTAO B ON B.CODIGO = C.CODIGO_BANDEIRA "
    "JOIN ADMINISTRADORA_CARTAO A ON A.CODIGO = B.CODIGO_ADMINISTRADORA "
    "LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI "
    "LEFT JOIN VENDAS V ON V.COD_VEN = C.COD_VEN "
    "LEFT JOIN TIPO_VENDA TV ON TV.COD_TPV = V.COD_TPV ";

// Nulls become 0, an empty text or a zero date, so `pagamento` 0 marks an open instalment and
// `venda` 0 one without a sale. The outer joins of kSelectCartao give such nulls for a client or
// sale type that has no match.
LinhaCartao LeLinha(db::Query& q) {
    LinhaCartao l;
    auto inteiro = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
    auto valor = [&](const char* c) { return q.FieldByName(c).IsNull() ? Currency() : q.FieldByName(c).AsCurrency(); };
    auto data = [&](const char* c) { return q.FieldByName(c).IsNull() ? TDateTime(0) : q.FieldByName(c).AsDateTime(); };
    auto texto = [&](const char* c) { return q.FieldByName(c).IsNull() ? std::string() : Trim(q.FieldByName(c).AsString()); };
    l.codigo = inteiro("CODIGO");
    l.bandeira = inteiro("CODIGO_BANDEIRA");
    l.parcela = inteiro("PARCELA");
    l.codCli = inteiro("COD_CLI");
    l.caixa = inteiro("COD_CAI");
    l.empresa = inteiro("COD_EMP");
    l.venda = inteiro("COD_VEN");
    l.duplicata = inteiro("CODIGO_DUPLICATA");
    l.emissao = data("EMISSAO");
    l.vencimento = data("VENCIMENTO");
    l.pagamento = data("DATA_PAGAMENTO");
    l.valor = valor("VALOR");
    l.taxa = valor("TAXA");
    // Worked out at reading and not stored, so it follows a change of amount or rate.
    l.liquido = LiquidoCartao(l.valor, l.taxa);
    l.acrescimo = valor("ACRESCIMO");
    l.desconto = valor("DESCONTO");
    l.valorPago = valor("VALOR_PAGO");
    l.documento = texto("DOCUMENTO");
    l.nomeBandeira = texto("BANDEIRA");
    l.tipoCartao = texto("TIPO_CARTAO");
    l.administradora = texto("ADMINISTRADORA");
    l.nomeCli = texto("NOME_CLI");
    l.tipoVenda = texto("NOME_TPV");
    return l;
}

// Runs on the caller's transaction, so a writer reads the brand in the same one as its inserts.
// With `soAtivas` an inactive brand is answered like a missing one, by nullopt.
std::optional<BandeiraAchada> LeBandeira(db::Transaction& tr, int codigo, bool soAtivas) {
    auto r = db::QueryRow(tr,
                          "SELECT CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TIPO_CARTAO, TAXA_CREDITO, "
                          "TAXA_DEBITO, DIAS_CREDITO, DIAS_DEBITO FROM BANDEIRAS_CARTAO WHERE CODIGO = :C",
                          {{"C", codigo}});
    if (!r) return std::nullopt;
    if (soAtivas && Trim((*r)["ATIVO"].AsString()) != "S") return std::nullopt;
    auto num = [&](const char* c) { return (*r)[c].IsNull() ? 0.0 : (*r)[c].AsCurrency().ToDouble(); };
    auto dias = [&](const char* c) { return (*r)[c].IsNull() ? 0 : static_cast<int>((*r)[c].AsInteger()); };
    BandeiraAchada b;
    b.codigo = codigo;
    b.administradora = (*r)["CODIGO_ADMINISTRADORA"].IsNull() ? 0 : static_cast<int>((*r)["CODIGO_ADMINISTRADORA"].AsInteger());
    b.descricao = Trim((*r)["DESCRICAO"].AsString());
    b.tipo = Trim((*r)["TIPO_CARTAO"].AsString());
    // Credit and debit terms are both handed over with the card type, and the pair returned is the
    // one used. A null rate or number of days goes in as 0.
    const Termos t = TermosBandeira(b.tipo, num("TAXA_CREDITO"), dias("DIAS_CREDITO"), num("TAXA_DEBITO"),
                                    dias("DIAS_DEBITO"));
    b.taxa = t.taxa;
    b.dias = t.dias;
    return b;
}

// An update of one open instalment; a received one (or none) refuses.
void AtualizaAberta(db::Query& q, const char* recusa) {
    q.ExecSQL();
    // The statements passed here name one code, so one row is the expected count. Another count
    // throws out of the Transacao body before anything else in it runs.
    if (q.RowsAffected() != 1) throw Recusa(recusa);
}

}  // namespace

CartaoReceber::CartaoReceber(db::Database& base, int codEmp, int codCaixa, int codUsu)
    : db_(base), codEmp_(codEmp), codCaixa_(codCaixa), codUsu_(codUsu) {}

std::optional<BandeiraAchada> CartaoReceber::Bandeira(int codigo, bool soAtivas) {
    db::Transaction tr(db_);
    db::TransactionScope s(tr);
    return LeBandeira(tr, codigo, soAtivas);
}

std::optional<std::string> CartaoReceber::NomeCliente(int codCli) {
    auto v = db::QueryValue(db_, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}});
    if (!v || Trim(v->AsString()).empty()) return std::nullopt;
    return Trim(v->AsString());
}

std::optional<std::string> CartaoReceber::NomeAdministradora(int codigo) {
    auto v = db::QueryValue(db_, "SELECT DESCRICAO FROM ADMINISTRADORA_CARTAO WHERE CODIGO = :C", {{"C", codigo}});
    if (!v) return std::nullopt;
    return Trim(v->AsString());
}

// ---- the hand entry

ResultadoReceber CartaoReceber::GravaLancamento(LancamentoCartao& l, bool inserindo) {
    if (!common::Acesso(kAcessoLancCtrAdm, inserindo ? "I" : "A")) return SemDireito();
    // Dates are compared without their time, so a due date on the day of issue passes whatever the
    // hours. The third member of the result names the field concerned.
    if (platform::sys::DateOf(l.vencimento) < platform::sys::DateOf(l.emissao))
        return {false, "O vencimento não pode ser menor que a data de emissão", "EdtVenc"};
    if (l.valor == Currency()) return {false, "Digite o Valor", "EdtValor"};
    const char* erro = inserindo ? "Erro ao gravar o Lançamento" : "Erro ao Gravar o Lançamento";
    // The new code waits in a local and is copied to `l` after Transacao reports success, so a
    // failed insert does not leave the caller with a code that was not saved.
    int codigo = l.codigo;
    auto r = Transacao(db_, erro, [&](db::Transaction& tr) {
        // These throw a plain exception instead of Recusa, leaving the wording to Transacao and
        // the `erro` it was given. The instalment number is required for an insert alone, as an
        // update does not write it.
        if (l.bandeira <= 0 || l.codCli <= 0 || (inserindo && l.parcela <= 0) || l.emissao == 0 || l.vencimento == 0)
            throw std::invalid_argument("campos");
        db::Query q(db_, tr);
        if (inserindo) {
            q.SetSQL("SELECT CODIGO FROM SP_INSERT_CTR_ADM(:BAN, :DOC, :EMI, :VENC, :CAI, :EMP, :VEN, :VALOR, :TAXA, "
                     ":CLI, :PARC)");
            q.ParamByName("CAI").SetAsInteger(codCaixa_);
            q.ParamByName("EMP").SetAsInteger(codEmp_);
            q.ParamByName("VEN").SetValue(l.venda > 0 ? db::Value(l.venda) : db::Value());
            q.ParamByName("PARC").SetAsInteger(l.parcela);
        } else {
            // Till, company, sale and instalment number stay as first written. The null test on
            // the payment date makes a received instalment match no row.
            q.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET CODIGO_BANDEIRA = :BAN, DOCUMENTO = :DOC, EMISSAO = :EMI, "
                     "VENCIMENTO = :VENC, VALOR = :VALOR, TAXA = :TAXA, COD_CLI = :CLI "
                     "WHERE CODIGO = :COD AND DATA_PAGAMENTO IS NULL");
            q.ParamByName("COD").SetAsInteger(l.codigo);
        }
        q.ParamByName("BAN").SetAsInteger(l.bandeira);
        q.ParamByName("DOC").SetValue(TextoOuNulo(platform::util::UpperCase(l.documento)));
        q.ParamByName("EMI").SetValue(db::Value::Date(l.emissao));
        q.ParamByName("VENC").SetValue(db::Value::Date(l.vencimento));
        q.ParamByName("VALOR").SetAsCurrency(Centavos(l.valor));
        q.ParamByName("TAXA").SetAsCurrency(Centavos(l.taxa));
        q.ParamByName("CLI").SetAsInteger(l.codCli);
        if (inserindo) {
            // The procedure hands back the new code as a row, so it is opened like a select; no
            // row counts as a failure.
            q.Open();
            if (q.Eof()) throw std::runtime_error("sem código");
            codigo = q.FieldByName("CODIGO").AsInteger();
            q.Close();
        } else {
            AtualizaAberta(q, "Esta parcela está paga, \rnão pode ser alterada ou excluida");
        }
    });
    if (r.ok) l.codigo = codigo;
    return r;
}

ResultadoReceber CartaoReceber::ExcluiLancamento(int codigo) {
    if (!common::Acesso(kAcessoLancCtrAdm, "E")) return SemDireito();
    return Transacao(db_, "Erro ao excluir o Lançamento", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        // The payment test is part of the delete itself, so an instalment received since the list
        // was loaded is not removed.
        q.SetSQL("DELETE FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C AND DATA_PAGAMENTO IS NULL");
        q.ParamByName("C").SetAsInteger(codigo);
        AtualizaAberta(q, "Esta parcela está paga, \rnão pode ser alterada ou excluida");
    });
}

// ---- the card data of a sale

ResultadoReceber CartaoReceber::GravaParcelasDaVenda(const VendaCartao& venda, int codBandeira, Currency valor, int n) {
    if (!common::Acesso(kAcessoLancCtrAdm, "I")) return SemDireito();
    // No instalments is an accepted case: it answers ok and writes nothing.
    if (n <= 0) return {true, "", ""};
    return Transacao(db_, "Erro gravando parcela", [&](db::Transaction& tr) {
        // The brand read again here: a brand made inactive meanwhile writes nothing.
        const auto b = LeBandeira(tr, codBandeira, true);
        if (!b) throw Recusa("Bandeira não cadastrada");
        db::Query q(db_, tr);
        q.SetSQL("INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, EMISSAO, VENCIMENTO, COD_CAI, COD_EMP, "
                 "COD_VEN, VALOR, VALOR_PAGO, ACRESCIMO, DESCONTO, TAXA, COD_CLI, DOCUMENTO, PARCELA) "
                 "VALUES (GEN_ID(GNT_COD_CTR_ADM, 1), :BAN, :EMI, :VENC, :CAI, :EMP, :VEN, :VALOR, 0, 0, 0, :TAXA, :CLI, "
                 "NULL, :PARC)");
        // One statement serves the whole loop with new values. For 100.00 in 3 and a brand with 30
        // days it writes 33.34, 33.33 and 33.33, due 30, 60 and 90 days after the sale, in one
        // transaction.
        for (const auto& p : DivideCartao(valor, n, venda.data, b->dias)) {
            q.ParamByName("BAN").SetAsInteger(codBandeira);
            q.ParamByName("EMI").SetValue(db::Value::Date(venda.data));
            q.ParamByName("VENC").SetValue(db::Value::Date(p.vencimento));
            q.ParamByName("CAI").SetAsInteger(codCaixa_);
            q.ParamByName("EMP").SetAsInteger(codEmp_);
            q.ParamByName("VEN").SetAsInteger(venda.codigo);
            q.ParamByName("VALOR").SetAsCurrency(p.valor);
            // The rate was read as a double, so it is rounded back to two decimals before it is
            // stored.
            q.ParamByName("TAXA").SetAsCurrency(Currency::FromDouble(b->taxa).RoundHalfEven(2));
            q.ParamByName("CLI").SetAsInteger(venda.codCli);
            q.ParamByName("PARC").SetAsInteger(p.numero);
            q.ExecSQL();
        }
    });
}

std::vector<LinhaCartao> CartaoReceber::Lista(const std::string& filtro, const std::string& ordem,
                                              const std::vector<std::pair<std::string, db::Value>>& binds) {
    std::vector<LinhaCartao> r;
    db::Transaction tr(db_);
    db::TransactionScope s(tr);
    db::Query q(db_, tr);
    // `filtro` and `ordem` are joined into the SQL as text, so callers must write them in code and
    // pass values through `binds`. `filtro` must not be empty, as WHERE is already written.
    q.SetSQL(std::string(kSelectCartao) + "WHERE " + filtro + " ORDER BY " + ordem);
    for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
    q.Open();
    for (; !q.Eof(); q.Next()) r.push_back(LeLinha(q));
    return r;
}

std::vector<LinhaCartao> CartaoReceber::ParcelasDaVenda(int codVen) {
    return Lista("C.COD_VEN = :V", "C.CODIGO", {{"V", codVen}});
}

ResultadoReceber CartaoReceber::ExcluiParcela(int codigo) {
    if (!common::Acesso(kAcessoLancCtrAdm, "E")) return SemDireito();
    return Transacao(db_, "Erro ao Excluir a Parcela", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        q.SetSQL("DELETE FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C AND DATA_PAGAMENTO IS NULL");
        q.ParamByName("C").SetAsInteger(codigo);
        AtualizaAberta(q, "Erro ao Excluir a Parcela");
    });
}

// The caller chooses which right is asked for. The fee rate is not touched, and as the net is
// derived from it, a new amount also changes the net at the next reading.
ResultadoReceber CartaoReceber::AlteraParcela(int codigo, TDateTime emissao, TDateTime vencimento, Currency valor,
                                              const char* acesso) {
    if (!common::Acesso(acesso, "A")) return SemDireito();
    if (platform::sys::DateOf(vencimento) < platform::sys::DateOf(emissao))
        return {false, "O vencimento não pode ser menor que a data de emissão", "EdtDataVen"};
    return Transacao(db_, "erro ao alterar a parcela", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        q.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET EMISSAO = :E, VENCIMENTO = :V, VALOR = :VALOR "
                 "WHERE CODIGO = :C AND DATA_PAGAMENTO IS NULL");
        q.ParamByName("E").SetValue(db::Value::Date(emissao));
        q.ParamByName("V").SetValue(db::Value::Date(vencimento));
        q.ParamByName("VALOR").SetAsCurrency(Centavos(valor));
        q.ParamByName("C").SetAsInteger(codigo);
        AtualizaAberta(q, "erro ao alterar a parcela");
    });
}

// ---- the receipt

std::vector<LinhaCartao> CartaoReceber::ParcelasDaAdministradora(int administradora, bool recebidas,
                                                                 bool todasEmpresas) {
    // The IS test is completed below, for received or open instalments. Open ones are ordered by
    // due date and received ones by payment date, with the code breaking ties.
    std::string filtro = "B.CODIGO_ADMINISTRADORA = :ADM AND C.DATA_PAGAMENTO IS ";
    filtro += recebidas ? "NOT NULL" : "NULL";
    db::Binds b{{"ADM", administradora}};
    AcrescentaEmpresas(filtro, b, "C.COD_EMP", todasEmpresas, codEmp_, codUsu_, "EMP");
    return Lista(filtro, recebidas ? "C.DATA_PAGAMENTO, C.CODIGO" : "C.VENCIMENTO, C.CODIGO", b);
}

ResultadoReceber CartaoReceber::Baixa(const std::vector<LinhaCartao>& selecionadas, const BaixaCartao& b) {
    if (!common::Acesso(kAcessoRecAdm, "I")) return SemDireito();
    if (selecionadas.empty()) return {false, "Nenhuma parcela selecionada", ""};
    // Account and cost centre come together or not at all: with both, the receipt is also entered
    // in the current account; with neither, the instalments are just marked as received.
    if (b.codConta > 0 && b.codCentroCusto <= 0) return {false, "Digite o Centro de Custo", "EdtCentroCusto"};
    if (b.codConta <= 0 && b.codCentroCusto > 0) return {false, "Digite o Código da Conta", "EdtCodConta"};
    std::vector<Currency> liquidos;
    for (const auto& l : selecionadas) liquidos.push_back(l.liquido);
    const auto partes = RateiaBaixaCartao(liquidos, b.bruto, b.acrescimo, b.desconto);
    ContasCorrenteService cc(db_, codEmp_);
    return Transacao(db_, "Erro ao Baixar as Parcelas", [&](db::Transaction& tr) {
        int dc = kCredito;
        if (b.codConta > 0) {
            // The cost centre's DEBCRED decides the side of the account entries. It is read once,
            // as one centre serves the whole batch; the starting kCredito is not used without an
            // account.
            auto v = db::QueryValue(tr, "SELECT DEBCRED FROM CENTRO_CUSTO WHERE CODIGO = :C", {{"C", b.codCentroCusto}});
            if (!v) throw Recusa("Centro de custo não cadastrado");
            dc = static_cast<int>(v->AsInteger());
        }
        db::Query q(db_, tr);
        q.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = :D, ACRESCIMO = :A, DESCONTO = :DE, "
                 "VALOR_PAGO = :P WHERE CODIGO = :C AND DATA_PAGAMENTO IS NULL");
        for (std::size_t i = 0; i < selecionadas.size(); ++i) {
            const auto& l = selecionadas[i];
            const auto& p = partes[i];
            q.ParamByName("D").SetValue(db::Value::Date(b.data));
            q.ParamByName("A").SetAsCurrency(Centavos(p.acrescimo));
            q.ParamByName("DE").SetAsCurrency(Centavos(p.desconto));
            q.ParamByName("P").SetAsCurrency(Centavos(p.recebido));
            q.ParamByName("C").SetAsInteger(l.codigo);
            q.ExecSQL();
            // An instalment already received throws out of the loop. The updates before it belong
            // to the same transaction, which is why the message can say that none was received.
            if (q.RowsAffected() != 1)
                throw Recusa("A parcela " + std::to_string(l.codigo) + " já foi recebida: nenhuma parcela foi baixada");
            if (b.codConta <= 0) continue;
            Lancamento lanc;
            lanc.codConta = b.codConta;
            lanc.emissao = lanc.vencimento = b.data;
            // The same rounded amount goes to VALOR_PAGO, to the entry and to its single
            // cost-centre share, so the three agree to the cent.
            lanc.valor = Centavos(p.recebido);
            lanc.dc = dc;
            lanc.historico = "Receb." + l.nomeCli + " Cartão " + l.documento;
            lanc.codDoc = 1;
            lanc.documento = l.documento;
            // Given `tr` so that the account entry is written in the transaction that marks the
            // instalment as received.
            cc.GravaNaTransacao(tr, lanc, {{b.codCentroCusto, "", "", Centavos(p.recebido)}});
        }
    });
}

// ---- the lookups

std::vector<LinhaCartao> CartaoReceber::Consulta(const FiltroConsCartao& f) {
    std::string filtro, ordem = "C.EMISSAO, C.CODIGO";
    std::vector<std::pair<std::string, db::Value>> b;
    // Adds a date range, joined by AND when the filter already has something. It binds INI and
    // FIM, so it may be used once per search. BETWEEN includes both end dates.
    auto periodo = [&](const char* coluna) {
        filtro += std::string(filtro.empty() ? "" : " AND ") + coluna + " BETWEEN :INI AND :FIM";
        b.push_back({"INI", db::Value::Date(f.inicio)});
        b.push_back({"FIM", db::Value::Date(f.fim)});
    };
    switch (f.tipo) {
        case 1:
            periodo("C.VENCIMENTO");
            ordem = "C.VENCIMENTO, C.CODIGO";
            break;
        case 2:
            // A search by code ignores the period, though the company limit below still applies.
            filtro = "C.CODIGO = :COD";
            b.push_back({"COD", f.codigo});
            ordem = "C.CODIGO";
            break;
        case 3:
            filtro = "C.CODIGO_BANDEIRA = :BAN AND B.CODIGO_ADMINISTRADORA = :ADM";
            b.push_back({"BAN", f.bandeira});
            b.push_back({"ADM", f.administradora});
            periodo("C.EMISSAO");
            break;
        case 4:
            filtro = "C.COD_CLI = :CLI";
            b.push_back({"CLI", f.codCli});
            periodo("C.EMISSAO");
            break;
        default:
            // Any other type searches by issue date, so no type reaches Lista with an empty
            // filter.
            periodo("C.EMISSAO");
    }
    AcrescentaEmpresas(filtro, b, "C.COD_EMP", f.todasEmpresas, codEmp_, codUsu_, "EMP");
    return Lista(filtro, ordem, b);
}

std::vector<LinhaCartao> CartaoReceber::Extrato(int administradora, int tipo, TDateTime inicio, TDateTime fim,
                                                bool todasEmpresas) {
    std::string filtro = "B.CODIGO_ADMINISTRADORA = :ADM AND ";
    std::string ordem;
    // The type picks the date column: 0 lists open instalments by due date, 1 lists by payment
    // date, where a null date fails BETWEEN by itself, and any other value lists by issue date,
    // received or not.
    if (tipo == 0) {
        filtro += "C.VENCIMENTO BETWEEN :INI AND :FIM AND C.DATA_PAGAMENTO IS NULL";
        ordem = "C.VENCIMENTO, C.CODIGO";
    } else if (tipo == 1) {
        filtro += "C.DATA_PAGAMENTO BETWEEN :INI AND :FIM";
        ordem = "C.DATA_PAGAMENTO, C.CODIGO";
    } else {
        filtro += "C.EMISSAO BETWEEN :INI AND :FIM";
        ordem = "C.EMISSAO, C.CODIGO";
    }
    std::vector<std::pair<std::string, db::Value>> b{
        {"ADM", administradora}, {"INI", db::Value::Date(inicio)}, {"FIM", db::Value::Date(fim)}};
    AcrescentaEmpresas(filtro, b, "C.COD_EMP", todasEmpresas, codEmp_, codUsu_, "EMP");
    return Lista(filtro, ordem, b);
}

// ---- the duplicates

std::optional<VendaDuplicataCartao> CartaoReceber::VendaDuplicata(int codVen) {
    // The outer joins keep a sale that has no client or invoice, and what is missing becomes 0 or
    // "". nullopt therefore means that the sale itself was not found.
    auto r = db::QueryRow(db_,
                          "SELECT V.COD_VEN, V.DATA_VEN, V.TOTAL_VEN, V.COD_CLI, V.CUPOM_FISCAL_VEN, C.NOME_CLI, "
                          "N.NUMERO_NOTA_NF FROM VENDAS V LEFT JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI "
                          "LEFT JOIN NOTA_FISCAL N ON N.COD_NF = V.COD_NF WHERE V.COD_VEN = :V",
                          {{"V", codVen}});
    if (!r) return std::nullopt;
    auto inteiro = [&](const char* c) { return (*r)[c].IsNull() ? 0 : static_cast<int>((*r)[c].AsInteger()); };
    VendaDuplicataCartao v;
    v.codigo = codVen;
    v.data = (*r)["DATA_VEN"].IsNull() ? 0 : (*r)["DATA_VEN"].AsDateTime();
    v.total = (*r)["TOTAL_VEN"].IsNull() ? Currency() : (*r)["TOTAL_VEN"].AsCurrency();
    v.codCli = inteiro("COD_CLI");
    v.cupom = inteiro("CUPOM_FISCAL_VEN");
    v.notaFiscal = inteiro("NUMERO_NOTA_NF");
    v.nomeCli = (*r)["NOME_CLI"].IsNull() ? "" : Trim((*r)["NOME_CLI"].AsString());
    return v;
}

std::vector<ParcelaDuplicataLinha> CartaoReceber::ParcelasDuplicata(int codVen) {
    std::vector<ParcelaDuplicataLinha> r;
    const auto linhas = ParcelasDaVenda(codVen);
    db::Transaction tr(db_);
    db::TransactionScope s(tr);
    for (const auto& l : linhas) {
        ParcelaDuplicataLinha p;
        p.linha = l;
        auto c = db::QueryRow(tr,
                              "SELECT ENDRES_CLI, BAIRES_CLI, CIDRES_CLI, CEPRES_CLI, ESTRES_CLI, CNPJ_CLI, "
                              "INSC_ESTADUAL, FJ_CLI FROM CLIENTE WHERE COD_CLI = :C",
                              {{"C", l.codCli}});
        // Without a client row the address fields stay empty and the instalment is still returned,
        // so the result has one line for each instalment of the sale.
        if (c) {
            auto t = [&](const char* n) { return (*c)[n].IsNull() ? std::string() : Trim((*c)[n].AsString()); };
            p.endereco = t("ENDRES_CLI");
            p.bairro = t("BAIRES_CLI");
            p.cidade = t("CIDRES_CLI");
            p.cep = t("CEPRES_CLI");
            p.estado = t("ESTRES_CLI");
            p.cnpj = t("CNPJ_CLI");
            p.inscricao = t("INSC_ESTADUAL");
            p.fj = t("FJ_CLI");
        }
        r.push_back(std::move(p));
    }
    return r;
}

ResultadoReceber CartaoReceber::GravaDocumento(int codigo, const std::string& documento) {
    if (!common::Acesso(kAcessoDuplicataAdm, "A")) return SemDireito();
    return Transacao(db_, "Erro ao gravar o número do documento na parcela", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        // There is no payment test here, unlike in the other updates, so a received instalment can
        // be given a document too. AtualizaAberta then refuses when no row has the code.
        q.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DOCUMENTO = :D WHERE CODIGO = :C");
        q.ParamByName("D").SetValue(TextoOuNulo(platform::util::UpperCase(documento)));
        q.ParamByName("C").SetAsInteger(codigo);
        AtualizaAberta(q, "Erro ao gravar o número do documento na parcela");
    });
}

int CartaoReceber::NumeroDuplicata(int codigo) {
    // The return value is the number itself and has no room for a refusal, so failures are thrown:
    // SemPermissao for missing rights, ErroFinanceiro with the message of a failed transaction.
    if (!common::Acesso(kAcessoDuplicataAdm, "I")) throw SemPermissao();
    int numero = 0;
    auto r = Transacao(db_, "erro incluindo número da duplicata", [&](db::Transaction& tr) {
        auto v = db::QueryValue(tr, "SELECT COD_DUPLICATA FROM SP_DUPLICATA_CARTAO(:C)", {{"C", codigo}});
        // No row, or a number of 0 or less, is made a failure, so the caller does not print a
        // duplicate numbered 0.
        if (!v || v->AsInteger() <= 0) throw std::runtime_error("sem número");
        numero = static_cast<int>(v->AsInteger());
    });
    if (!r.ok) throw ErroFinanceiro(r.mensagem);
    return numero;
}

}  // namespace backoffice::finance
