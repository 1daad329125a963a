/*
 * Turns a bank's return file into settled boletos and instalments. Le reads the file into the
 * boleto component, makes sure it belongs to the chosen issuer and describes what each line would
 * do without writing anything. Importa then works from the titles Le left in that same component,
 * so the call to Le has to come first. Both take their refusals from RecusasDoArquivo and their
 * settlement from LiquidaParcelaDoBoleto, which keeps the list shown and the rows written in step.
 * Importa writes everything in one transaction and moves the file to the backup folder after the
 * commit, and then only if no line was unread or refused.
 */
#include "backoffice/finance/retorno.h"

#include "backoffice/finance/sacados.h"

#include <boleto/bancos.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <set>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

// Drops whatever is not a digit, so "12.345-6" gives "123456" and text without digits gives an
// empty string. The cast matters because isdigit is undefined for negative values, which accented
// bytes have where char is signed.
std::string SoDigitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) r += c;
    return r;
}

// Makes numbers comparable whatever their zero padding: " 000123" gives 123 and "0000" gives 0.
// Blank text, or one with any other character inside such as "12-3", gives none.
std::optional<long long> NossoNumeroInteiro(std::string_view s) {
    const std::string t = Trim(std::string(s));
    if (t.empty()) return std::nullopt;
    long long v = 0;
    std::size_t significativos = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Leading zeros are skipped before counting, so a long padded field does not run into the
        // limit below.
        if (v == 0 && c == '0') continue;
        // Eighteen significant digits always fit in a long long; nineteen might overflow, so they
        // give none instead of a wrong number.
        if (++significativos > 18) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// An import on 5 March 2024 at 14:30:15 gives "Importado050324143015.ret". Minutes are written
// "nn", since "mm" is the month in these formats.
std::string NomeBackupRetorno(TDateTime agora) {
    return "Importado" + sys::FormatDateTime("ddmmyy", agora) + sys::FormatDateTime("hhnnss", agora) + ".ret";
}

std::string MensagemOutroCedente(const std::string& cnpjArquivo, const std::string& cnpjCedente) {
    return std::string(kArquivoOutroCedente) + "\nCnpj retorno : " + cnpjArquivo + "\nCnpj Cedente : " + cnpjCedente;
}

namespace {

// Binary mode keeps line ends and every other byte as they are on disk, which the comparison of
// copy and source in MoveParaBackups relies on. None means the file could not be opened or read;
// an empty file gives an empty string.
std::optional<std::string> LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return std::nullopt;
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return s;
}

}  // namespace

// Copies, reads the copy back, and only then deletes the source. Any failure throws before or at
// the delete, so the bank's file is not given up until an identical copy exists. Returns the path
// of the copy.
std::string MoveParaBackups(const std::string& arquivo, TDateTime agora) {
    const auto conteudo = LeArquivo(arquivo);
    if (!conteudo) throw ErroFinanceiro("Não foi possível ler o arquivo " + arquivo);
    const std::string pasta = sys::ExtractFilePath(arquivo) + "backups/";
    if (!sys::DirectoryExists(pasta) && !sys::ForceDirectories(pasta))
        throw ErroFinanceiro("Não foi possível criar a pasta " + pasta);
    const std::string nome = NomeBackupRetorno(agora);
    // The name has a resolution of one second, so two imports within the same second would clash.
    // The second becomes "Importado050324143015_2.ret", the next "_3", and so on.
    std::string destino = pasta + nome;
    // Never over an earlier import's copy.
    for (int n = 2; sys::FileExists(destino); ++n)
        destino = pasta + sys::ChangeFileExt(nome, "") + "_" + std::to_string(n) + ".ret";
    if (!sys::WriteFileDurably(destino, *conteudo))
        throw ErroFinanceiro("Não foi possível copiar o arquivo para " + destino);
    // Compares the bytes that reached the folder with those read at the start; a short or altered
    // copy stops here with the source still in place.
    const auto copia = LeArquivo(destino);
    if (!copia || *copia != *conteudo) throw ErroFinanceiro("A cópia do arquivo em " + destino + " não confere");
    if (!sys::DeleteFile(arquivo)) throw ErroFinanceiro("Não foi possível apagar o arquivo " + arquivo);
    return destino;
}

// Splits a payment into what is settled and what stays owed. With 100.00 open, 2.00 of additions
// and 5.00 of discount, 97.00 is due: paying 90.00 leaves 7.00 pending, paying 97.00 or more
// leaves zero. An overpayment is not reported here; RecusaDoTitulo turns large ones away
// beforehand.
BaixaDoBoleto PlanejaBaixaDoBoleto(Currency aberto, const LiquidacaoBanco& l) {
    BaixaDoBoleto b{l.pago, l.acrescimo, l.desconto, Currency()};
    const Currency devido = aberto + l.acrescimo - l.desconto;
    if (l.pago < devido) b.pendente = devido - l.pago;
    return b;
}

// Used for the preview and for the real settlement alike, so the user reads the same sentence
// before and after importing.
std::string TextoBaixaDoBoleto(int codCtr, int sequencia, const BaixaDoBoleto& b) {
    std::string s = "Parcela " + std::to_string(codCtr) + "/" + std::to_string(sequencia) + " baixada";
    if (b.pendente > Currency()) s += " em parte, pendente " + sys::FormatCurr("R$ #,##0.00", b.pendente);
    return s;
}

namespace {

// Maps a title of the file to the amounts PlanejaBaixaDoBoleto works with. Discount and rebate are
// added together, as both reduce what the payer owes.
LiquidacaoBanco LiquidacaoDoTitulo(const boleto::TOrviTitulo& ti) {
    LiquidacaoBanco l;
    l.pago = ti.ValorRecebido;
    // The bank reports interest and fine in one field.
    l.acrescimo = Currency::FromDouble(ti.ValorMoraJuros).RoundHalfEven(2);
    l.desconto = ti.ValorDesconto + ti.ValorAbatimento;
    // Only the bank's own date: a line without one is refused before it settles anything.
    l.data = ti.DataOcorrencia;
    return l;
}

// A number of the payee's identity as digits without leading zeros; none when blank or all zeros.
std::optional<long long> Identidade(const std::string& s) {
    // Punctuation goes first, then padding, so "0123-4" and "1234" are the same identity. A number
    // with more than 18 significant digits also counts as absent.
    const auto n = NossoNumeroInteiro(SoDigitos(s));
    if (!n || *n == 0) return std::nullopt;
    return n;
}

}  // namespace

// Gives the first reason not to settle, or an empty string when there is none. Zero open boletos
// is no reason: the title was settled before, and the UPDATE in Importa simply finds nothing to
// change.
std::string RecusaDaLiquidacao(const boleto::TOrviTitulo& ti, std::size_t abertos) {
    const std::string linha = "Nosso número " + Trim(ti.NossoNumero()) + ": ";
    // A date the file does not give reads as day 0 (30/12/1899): never written.
    if (!(ti.DataOcorrencia >= sys::EncodeDate(1900, 1, 1))) return linha + "data da ocorrência inválida";
    // Zero and negative amounts both stop here, before any boleto could be marked paid with them.
    if (!(ti.ValorRecebido > Currency())) return linha + "valor pago inválido";
    if (abertos > 1)
        return linha + "corresponde a " + std::to_string(abertos) + " boletos em aberto, nenhum foi baixado";
    return {};
}

// Returns an empty string when the file's payee agrees with the registered issuer, else one line
// per difference. The bank comes first and ends the check, because agency and account numbers of
// different banks say nothing about each other.
std::string DiferencaDoCedente(const CedenteCadastrado& c, int bancoArquivo, const boleto::TOrviCedente& a) {
    if (bancoArquivo != c.banco)
        return "Banco do arquivo: " + TresDigitos(bancoArquivo) + " - Banco do cedente: " + TresDigitos(c.banco);
    std::string r;
    int conferidos = 0;
    // Compares one number and counts the comparison. A number missing on either side is skipped,
    // neither a match nor a difference, which is why the count is needed at the end.
    auto confere = [&](const char* nome, const std::string& doArquivo, const std::string& doCedente) {
        const auto x = Identidade(doArquivo), y = Identidade(doCedente);
        if (!x || !y) return;
        ++conferidos;
        if (x != y)
            r += std::string(r.empty() ? "" : "\n") + nome + " do arquivo: " + std::to_string(*x) + " - " + nome +
                 " do cedente: " + std::to_string(*y);
    };
    confere("Agência", a.Agencia(), c.agencia);
    // Each code of the file may match either registered code: a file that brings 555 as payee code
    // passes when 555 is registered as the agreement. It is a difference only when it equals
    // neither.
    confere("Conta", a.Conta(), c.conta);
    // The agreement and the payee code stand for each other in several layouts.
    const std::optional<long long> doCedente[] = {Identidade(c.convenio), Identidade(c.codigoCedente)};
    for (const std::string* v : {&a.Convenio, &a.CodigoCedente}) {
        const auto x = Identidade(*v);
        if (!x || (!doCedente[0] && !doCedente[1])) continue;
        ++conferidos;
        if (x != doCedente[0] && x != doCedente[1])
            r += std::string(r.empty() ? "" : "\n") + "Convênio do arquivo: " + std::to_string(*x) +
                 " - Convênio do cedente: " + Trim(c.convenio.empty() ? c.codigoCedente : c.convenio);
    }
    // No difference found is not enough if nothing could be compared; at least one number has to
    // have been present on both sides.
    if (r.empty() && conferidos == 0) r = "O arquivo não traz a agência, a conta nem o convênio do cedente";
    return r;
}

namespace {

// The open sequence the boleto names, else the open one of its instalment: code, sequence, value,
// returns, issue and due dates.
std::optional<db::Row> ParcelaDoBoleto(db::Transaction& t, int codBoleto) {
    // The ordering puts an instalment tied directly to the boleto before one that merely shares
    // its COD_CTR, and then takes the lowest sequence. Callers read the columns by position, so
    // the order of the select list must not change.
    return db::QueryRow(
        t,
        "SELECT FIRST 1 R.COD_CTR, R.SEQUENCIA_CTR, R.VALOR_CTR, R.DEVOLUCAO_CTR, R.DATA_CTR, R.VENCTO_CTR"
        " FROM CONTAS_RECEBER R JOIN BOLETOS B ON B.COD = :B"
        " WHERE R.DTPAGTO_CTR IS NULL AND R.COD_EMP = B.COD_EMP AND (R.COD_BOLETO = B.COD OR R.COD_CTR = B.COD_CTR)"
        " ORDER BY CASE WHEN R.COD_BOLETO = B.COD THEN 0 ELSE 1 END, R.SEQUENCIA_CTR",
        {{"B", codBoleto}});
}

// What is owed on the boleto: its open instalment less returns, else the boleto's own value.
Currency EmAberto(db::Transaction& t, int codBoleto) {
    // A null return counts as zero: an instalment of 150.00 with 30.00 returned owes 120.00.
    if (const auto p = ParcelaDoBoleto(t, codBoleto))
        return p->At(2).AsCurrency() - (p->At(3).IsNull() ? Currency() : p->At(3).AsCurrency());
    const auto v = db::QueryValue(t, "SELECT VALOR_DOCUMENTO FROM BOLETOS WHERE COD = :B", {{"B", codBoleto}});
    // A missing row or a null value gives zero, so the ceiling in RecusaDoTitulo is then just the
    // additions of the line.
    return v && !v->IsNull() ? v->AsCurrency() : Currency();
}

}  // namespace

// With `grava` false it only tells what would happen; with true it writes the settlement inside
// the caller's transaction. Both ways go through the same instalment and the same plan. An empty
// result means the boleto has no open instalment.
std::string RetornoService::LiquidaParcelaDoBoleto(db::Transaction& t, int codBoleto, const LiquidacaoBanco& l,
                                                   bool grava) {
    // Asked in the preview only. Importa fills DATA_PAGAMENTO in the same transaction just before
    // calling here, so with `grava` true this test would stop every settlement.
    if (!grava && db::QueryExists(t, "SELECT 1 FROM BOLETOS WHERE COD = :B AND DATA_PAGAMENTO IS NOT NULL",
                                  {{"B", codBoleto}}))
        return "Boleto já baixado";
    const auto p = ParcelaDoBoleto(t, codBoleto);
    if (!p) return {};
    const int cod = p->At(0).AsInteger(), seq = p->At(1).AsInteger();
    const Currency devolucao = p->At(3).IsNull() ? Currency() : p->At(3).AsCurrency();
    const BaixaDoBoleto b = PlanejaBaixaDoBoleto(p->At(2).AsCurrency() - devolucao, l);
    if (!grava) return TextoBaixaDoBoleto(cod, seq, b);

    // The payment form with the lowest code among those of type 'BO'; when none is registered the
    // column is written null further down.
    const auto forma = db::QueryValue(t, "SELECT FIRST 1 CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = 'BO' ORDER BY CODIGO");
    db::Query u(db_, t);
    // The condition on DTPAGTO_CTR is repeated in the update because the instalment may have been
    // received elsewhere since it was selected.
    u.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = :DATA, VLRPAGO_CTR = :PAGO, ACRESCIMO_CTR = :ACRES, "
             "DESCONTO_CTR = 0, ACRESCIMO_RECEBIDO_CTR = :ACRES2, DESCONTO_CONCEDIDO_CTR = :DESC, "
             "CODIGO_FORMA_PAGAMENTO = :FORMA WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S AND DTPAGTO_CTR IS NULL");
    u.ParamByName("DATA").SetAsDate(sys::DateOf(l.data));
    u.ParamByName("PAGO").SetAsCurrency(b.pago);
    u.ParamByName("ACRES").SetAsCurrency(b.acrescimo);
    u.ParamByName("ACRES2").SetAsCurrency(b.acrescimo);
    u.ParamByName("DESC").SetAsCurrency(b.desconto);
    if (forma && !forma->IsNull()) u.ParamByName("FORMA").SetValue(*forma);
    else u.ParamByName("FORMA").Clear();
    u.ParamByName("C").SetAsInteger(cod);
    u.ParamByName("S").SetAsInteger(seq);
    u.ExecSQL();
    // Zero rows means somebody else settled it in the meantime. The exception leaves Importa
    // before its commit, so the mark just put on the boleto is not committed either.
    if (u.RowsAffected() != 1)
        throw ErroFinanceiro("A parcela " + std::to_string(cod) + "/" + std::to_string(seq) + " não pôde ser baixada");
    if (b.pendente > Currency()) {
        // The rest stays open as the receipt screen leaves it: a new sequence issued today and due in
        // 30 days, or with the instalment's dates when the company keeps them.
        TDateTime emissao = sys::Date(), vencto = sys::IncDay(emissao, 30);
        if (Trim(db::QueryString(t, "SELECT MANTER_DATA_NOTINHA FROM PARAMETROS WHERE COD_EMP = :E",
                                 {{"E", codEmp_}})) == "S") {
            // These come from the row read before the update, in the positions ParcelaDoBoleto
            // selects them.
            emissao = p->At(4).AsDateTime();
            vencto = p->At(5).AsDateTime();
        }
        // The maximum covers settled sequences too, so the new one does not repeat a number: with
        // 1 and 2 present the rest becomes 3.
        const int nova = static_cast<int>(
            db::QueryInt(t, "SELECT MAX(SEQUENCIA_CTR) FROM CONTAS_RECEBER WHERE COD_CTR = :C", {{"C", cod}})) + 1;
        // Copies customer, sale, document and classification from the instalment just settled.
        // Returns start at 0 because they were already taken off before the pending value was
        // worked out; copying them would deduct them twice. COD_BOLETO is left out, so the insert
        // links the rest to the boleto by COD_CTR alone.
        u.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, "
                 "VENCTO_CTR, VALOR_CTR, NUMDOCUMENTO_CTR, OBS_CTR, COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, "
                 "CAIXA_EMISSAO_CTR, CODIGO_CLASSIFICACAO) SELECT COD_CTR, :NOVA, COD_EMP, :EMI, COD_VENDA, COD_CLI, "
                 ":VENC, :VALOR, NUMDOCUMENTO_CTR, OBS_CTR, COD_COB, PARCELA_CTR, 0, CAIXA_EMISSAO_CTR, "
                 "CODIGO_CLASSIFICACAO FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S");
        u.ParamByName("NOVA").SetAsInteger(nova);
        u.ParamByName("EMI").SetAsDate(emissao);
        u.ParamByName("VENC").SetAsDate(vencto);
        u.ParamByName("VALOR").SetAsCurrency(b.pendente);
        u.ParamByName("C").SetAsInteger(cod);
        u.ParamByName("S").SetAsInteger(seq);
        u.ExecSQL();
    }
    return TextoBaixaDoBoleto(cod, seq, b);
}

std::string RetornoService::PastaRetornos() {
    return Trim(db::QueryString(db_, "SELECT PASTA_RETORNOS FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}}));
}

// Indexes the issuer's boletos by number as an integer, so padding in the table or the file does
// not matter. Paid ones are included, so their lines still count as found; rows whose number is
// not purely digits are left out and cannot be matched.
RetornoService::Boletos RetornoService::BoletosDoCedente(db::Transaction& t, int codCedente) {
    db::Query q(db_, t);
    q.SetSQL("SELECT COD, NOSSO_NUMERO, DATA_PAGAMENTO, DATA_DOCUMENTO FROM BOLETOS WHERE COD_CEDENTE = :C AND COD_EMP = :E");
    q.ParamByName("C").SetAsInteger(codCedente);
    q.ParamByName("E").SetAsInteger(codEmp_);
    Boletos r;
    // A null document date becomes 0, which sends RecusaDoTitulo to the instalment's issue date
    // instead.
    for (q.Open(); !q.Eof(); q.Next())
        if (auto n = NossoNumeroInteiro(q.FieldByName("NOSSO_NUMERO").AsString()))
            r.emplace(*n, BoletoDoCedente{q.FieldByName("COD").AsInteger(), !q.FieldByName("DATA_PAGAMENTO").IsNull(),
                                          q.FieldByName("DATA_DOCUMENTO").IsNull() ? 0 : q.FieldByName("DATA_DOCUMENTO").AsDateTime()});
    q.Close();
    return r;
}

// Numbers issued by the other issuers that share this one's bank account, each with the issuer's
// code. Without a usable account the map is empty and the clash check in RecusaDoTitulo finds
// nothing.
std::multimap<long long, int> RetornoService::BoletosDaMesmaConta(db::Transaction& t, int codCedente) {
    std::multimap<long long, int> r;
    const auto conta = ContaDe(t, codCedente);
    if (!conta) return r;
    for (const auto& outro : CedentesDaConta(t, *conta, codCedente))
        for (const auto& l : db::QueryRows(t, "SELECT NOSSO_NUMERO FROM BOLETOS WHERE COD_CEDENTE = :C",
                                           {{"C", outro.cod}}))
            if (auto n = NossoNumeroInteiro(l.At(0).AsString())) r.emplace(*n, outro.cod);
    return r;
}

namespace {

// How many of the boletos of one number are still open.
template <class It>
std::size_t Abertos(It ini, It fim) {
    std::size_t n = 0;
    for (auto it = ini; it != fim; ++it)
        if (!it->second.pago) ++n;
    return n;
}

}  // namespace

// Runs from the checks that need only the line to those that need the database, and returns the
// first reason found or an empty string. One refused line settles no boleto at all.
std::string RetornoService::RecusaDoTitulo(db::Transaction& t, int codCedente, const boleto::TOrviTitulo& ti,
                                          long long n, const Boletos& boletos,
                                          const std::multimap<long long, int>& daConta) {
    auto [ini, fim] = boletos.equal_range(n);
    // A number unknown to this issuer is not refused: the list shows it as not found and Importa
    // passes over it.
    if (ini == fim) return {};
    if (std::string r = RecusaDaLiquidacao(ti, Abertos(ini, fim)); !r.empty()) return r;
    const std::string linha = "Nosso número " + Trim(ti.NossoNumero()) + ": ";
    // Two issuers on one account issued this number: the bank paid one title, and nothing says whose.
    if (auto [oi, of] = daConta.equal_range(n); oi != of) {
        // The set starts with the current issuer and drops repeats, so the message counts each
        // issuer once even if it used the number several times.
        std::set<int> cedentes{codCedente};
        for (auto it = oi; it != of; ++it) cedentes.insert(it->second);
        std::string nomes;
        for (int c : cedentes) nomes += (nomes.empty() ? "" : ", ") + TresDigitos(c);
        return linha + "corresponde a boletos de " + std::to_string(cedentes.size()) +
               " cedentes da mesma conta (" + nomes + "), nenhum foi baixado";
    }
    // Paid before the title existed: a damaged date, or another title's payment.
    for (auto it = ini; it != fim; ++it) {
        if (it->second.pago) continue;
        TDateTime emissao = it->second.emissao;
        // Falls back to the issue date of the instalment; with neither date known the boleto skips
        // this check. Below, dates before 1900 are ignored, since an absent credit date would
        // otherwise look earlier than any issue. Only the day is compared, so payment on the day
        // of issue is accepted.
        if (emissao <= 0)
            if (const auto p = ParcelaDoBoleto(t, it->second.cod); p && !p->At(4).IsNull()) emissao = p->At(4).AsDateTime();
        if (emissao <= 0) continue;
        for (const auto& [nome, data] : {std::pair{"data da ocorrência", ti.DataOcorrencia}, std::pair{"data do crédito", ti.DataCredito}})
            if (data >= sys::EncodeDate(1900, 1, 1) && sys::DateOf(data) < sys::DateOf(emissao))
                return linha + nome + " " + sys::FormatDateTime("dd/mm/yyyy", data) + " anterior à emissão do título em " +
                       sys::FormatDateTime("dd/mm/yyyy", emissao) + ", nenhum boleto foi baixado";
    }
    // Far more than the title and the line's own additions: a damaged amount, not a payment.
    const LiquidacaoBanco l = LiquidacaoDoTitulo(ti);
    // What the line itself justifies receiving beyond the open value, net of discount and rebate.
    const Currency adicionais = l.acrescimo + ti.ValorOutrosCreditos + ti.ValorIOF - l.desconto;
    for (auto it = ini; it != fim; ++it) {
        if (it->second.pago) continue;
        // With 100.00 open and 2.00 of interest, 102.00 is due: 102.01 passes, as one cent is left
        // for rounding, and 102.02 is refused. Paying too little is no refusal; the difference
        // becomes a new sequence.
        const Currency devido = EmAberto(t, it->second.cod) + adicionais;
        if (l.pago > devido + Currency::FromString("0,01"))
            return linha + "valor pago " + sys::FormatCurr("R$ #,##0.00", l.pago) + " acima do devido " +
                   sys::FormatCurr("R$ #,##0.00", devido) + ", nenhum boleto foi baixado";
    }
    return {};
}

std::string LinhaDaRecusa(const TituloRetorno& t) {
    return (t.linha > 0 ? "Linha " + std::to_string(t.linha) + ": " : std::string()) + t.recusa;
}

std::string LinhaNaoLida(int linha, const std::string& motivo) {
    const std::string prefixo = "Linha " + std::to_string(linha);
    const std::string doLeitor = prefixo + " do retorno: ";
    if (motivo.rfind(doLeitor, 0) == 0) return prefixo + ": " + motivo.substr(doLeitor.size());
    return prefixo + ": " + motivo;
}

// The result runs parallel to the component's title list, one text per position. Empty means the
// line is not refused, which also covers occurrences other than a liquidation and numbers this
// issuer does not have.
std::vector<std::string> RetornoService::RecusasDoArquivo(db::Transaction& t, int codCedente, boleto::TOrviBoleto& b,
                                                          const Boletos& boletos,
                                                          const std::multimap<long long, int>& daConta) {
    const auto& lista = b.ListadeBoletos();
    // A negative count turned into size_t would ask for an enormous vector, hence the floor of
    // zero.
    std::vector<std::string> r(static_cast<std::size_t>(std::max(lista.Count(), 0)));
    // The line of the file that settles each number: a later liquidation of it would settle nothing.
    std::map<long long, int> baixadoPela;
    for (int i = 0; i < lista.Count(); ++i) {
        const boleto::TOrviTitulo& ti = lista[i];
        if (ti.OcorrenciaOriginal.Tipo != boleto::toRetornoLiquidado) continue;
        const auto n = NossoNumeroInteiro(ti.NossoNumero());
        if (!n) continue;
        auto [ini, fim] = boletos.equal_range(*n);
        if (ini == fim) continue;
        std::string& recusa = r[static_cast<std::size_t>(i)];
        recusa = RecusaDoTitulo(t, codCedente, ti, *n, boletos, daConta);
        // Leaving here keeps a refused line out of `baixadoPela`, so a later good line for the
        // same number can still settle the title.
        if (!recusa.empty()) continue;
        // The same title paid twice: the payer's second payment is the shop's to see, not to settle.
        if (const auto antes = baixadoPela.find(*n); antes != baixadoPela.end()) {
            recusa = "Nosso número " + Trim(ti.NossoNumero()) + ": pago outra vez no mesmo arquivo (a linha " +
                     std::to_string(antes->second) + " baixa o título), o pagamento de " +
                     sys::FormatCurr("R$ #,##0.00", ti.ValorRecebido) + " desta linha não baixa nada";
            continue;
        }
        // Noted only when something is open to settle. If the boleto was already paid, repeated
        // lines are not called duplicates, since none of them settles it.
        if (Abertos(ini, fim) > 0) baixadoPela.emplace(*n, b.LinhaDoTitulo(i));
    }
    return r;
}

// Reads the file into `b`, throws if it is another issuer's, and returns one row per title with
// its refusal or its expected settlement. The titles stay in `b` afterwards, and Importa uses
// them.
std::vector<TituloRetorno> RetornoService::Le(int codCedente, boleto::TOrviBoleto& b, const std::string& arquivo) {
    const auto cedente = db::QueryRow(
        db_,
        "SELECT SACADO_CNPJ, AGENCIA, CONTA, CONVENIO, CODIGO_CEDENTE FROM BOLETOS_SACADO WHERE COD = :C AND COD_EMP = :E",
        {{"C", codCedente}, {"E", codEmp_}});
    if (!cedente) throw ErroFinanceiro("Cedente não encontrado");
    const std::string cnpjCedente = Trim(cedente->At(0).AsString());
    // The bank number is taken now, while the component still holds the issuer's bank; after
    // LerRetorno it is the file's, and DiferencaDoCedente compares the two.
    CedenteCadastrado cadastro{b.Banco().Numero(), cedente->At(1).AsString(), cedente->At(2).AsString(),
                               cedente->At(3).AsString(), cedente->At(4).AsString()};

    // The issuer as loaded, put back after the read: reading another bank's file switches the
    // layout, and the file's payee replaces the loaded one.
    const boleto::TOrviTipoCobranca tipo = b.Banco().TipoCobranca();
    const boleto::TOrviLayoutRemessa layout = b.LayoutRemessa;
    const int largura = b.Banco().TamanhoMaximoNossoNum();
    const boleto::TOrviCedente carregado = b.Cedente();
    // The file's own number and dates too: the one component writes every issuer's remittances,
    // and a writer that finds a return's date would put it in a file written days later.
    struct Restaura {
        // `cedente` is a reference to `carregado`, which must be declared before this object so
        // that it is still alive when the destructor runs.
        boleto::TOrviBoleto& b;
        boleto::TOrviTipoCobranca tipo;
        boleto::TOrviLayoutRemessa layout;
        int largura;
        const boleto::TOrviCedente& cedente;
        int numeroArquivo;
        TDateTime dataArquivo, dataCredito;
        ~Restaura() {
            // This also runs while an exception is leaving Le, and a second one escaping from a
            // destructor would end the program.
            try {
                if (b.Banco().TipoCobranca() != tipo) b.Banco().SetTipoCobranca(tipo);
                b.Banco().SetTamanhoMaximoNossoNum(largura);
                b.LayoutRemessa = layout;
                b.Cedente() = cedente;
                b.NumeroArquivo = numeroArquivo;
                b.DataArquivo = dataArquivo;
                b.DataCreditoLanc = dataCredito;
            } catch (...) {
            }
        }
    } restaura{b, tipo, layout, largura, carregado, b.NumeroArquivo, b.DataArquivo, b.DataCreditoLanc};

    // Titles left from an earlier read would otherwise be listed, and settled, along with this
    // file's.
    b.ListadeBoletos().Clear();
    b.LeCedenteRetorno = true;
    b.DirArqRetorno = sys::ExtractFilePath(arquivo);
    b.NomeArqRetorno = arquivo;
    // The file must name its payee: a number, agency, account or agreement it lacks must not
    // pass as the issuer's own.
    try {
        b.Cedente().SetCNPJCPF("");
        b.Cedente().SetAgencia("");
        b.Cedente().SetConta("");
    } catch (const std::exception&) {
    }
    b.Cedente().Convenio.clear();
    b.Cedente().CodigoCedente.clear();
    {
        // The file carries the bank's own nosso-número width; the issuer's loading may have set
        // another for printing, and a narrower one would cut the last digit (and name another boleto).
        const int proprio = boleto::IdentidadeDoBanco(b.Banco().TipoCobranca()).nossoNumero;
        // Zero leaves the current width as it is. Either way the guard above puts the issuer's
        // width back on leaving.
        if (proprio > 0) b.Banco().SetTamanhoMaximoNossoNum(proprio);
        b.LerRetorno();
    }
    const std::string cnpjArquivo = b.Cedente().CNPJCPF();
    // Punctuation is ignored, and the file's number must not be blank: two blanks would compare
    // equal and let any file through.
    bool doCedente = !SoDigitos(cnpjArquivo).empty() && SoDigitos(cnpjArquivo) == SoDigitos(cnpjCedente);
    const std::string recusado = b.Cedente().CNPJCPFRecusado;
    if (SoDigitos(cnpjArquivo).empty() && !recusado.empty()) {
        // The header's number has wrong check digits (listed among the unread lines): the file
        // is the issuer's only when its agency and account are the issuer's.
        const auto agencia = Identidade(b.Cedente().Agencia()), conta = Identidade(b.Cedente().Conta());
        // Presence is tested before equality because two absent numbers also compare equal; both
        // agency and account have to be in the file.
        doCedente = agencia && conta && agencia == Identidade(cadastro.agencia) && conta == Identidade(cadastro.conta);
    }
    if (!doCedente) {
        // The list is emptied before throwing so that a later Importa on the same component finds
        // nothing of the refused file.
        b.ListadeBoletos().Clear();
        throw RetornoDeOutroCedente(MensagemOutroCedente(cnpjArquivo.empty() ? recusado : cnpjArquivo, cnpjCedente));
    }
    // Both banks of a shop carry its one CNPJ: the bank and the account decide whose file it is.
    if (const std::string diferenca = DiferencaDoCedente(cadastro, b.Banco().Numero(), b.Cedente());
        !diferenca.empty()) {
        b.ListadeBoletos().Clear();
        throw RetornoDeOutroCedente(std::string(kArquivoOutroCedente) + "\n" + diferenca);
    }

    // One read-only transaction serves the whole preview; `grava` is false in it, so nothing is
    // written.
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::TransactionScope ts(t);
    const auto boletos = BoletosDoCedente(t, codCedente);
    const auto daConta = BoletosDaMesmaConta(t, codCedente);
    std::vector<TituloRetorno> r;
    auto& lista = b.ListadeBoletos();
    // One unusable number rejects the whole file here, whatever its occurrence, before any line is
    // worked out.
    for (int i = 0; i < lista.Count(); ++i)
        if (!NossoNumeroInteiro(lista[i].NossoNumero()))
            throw ErroFinanceiro("Nosso número inválido no retorno: " + lista[i].NossoNumero());
    const std::vector<std::string> recusas = RecusasDoArquivo(t, codCedente, b, boletos, daConta);
    for (int i = 0; i < lista.Count(); ++i) {
        const boleto::TOrviTitulo& ti = lista[i];
        TituloRetorno x;
        x.linha = b.LinhaDoTitulo(i);
        x.nossoNumero = ti.NossoNumero();
        const auto n = NossoNumeroInteiro(x.nossoNumero);
        if (!n) throw ErroFinanceiro("Nosso número inválido no retorno: " + x.nossoNumero);
        x.ocorrencia = ti.OcorrenciaOriginal.Descricao();
        x.dataOcorrencia = ti.DataOcorrencia >= sys::EncodeDate(1900, 1, 1) ? ti.DataOcorrencia : 0;
        x.valorDocumento = ti.ValorDocumento();
        x.valorRecebido = ti.ValorRecebido;
        x.encontrado = boletos.count(*n) > 0;
        x.liquidado = ti.OcorrenciaOriginal.Tipo == boleto::toRetornoLiquidado;
        if (x.liquidado) {
            auto [ini, fim] = boletos.equal_range(*n);
            x.recusa = recusas[static_cast<std::size_t>(i)];
            // A refused line skips the loop and shows its reason alone. When the number has one
            // paid and one open boleto, both texts are joined with "; ".
            for (auto it = ini; x.recusa.empty() && it != fim; ++it) {
                const std::string baixa = LiquidaParcelaDoBoleto(t, it->second.cod, LiquidacaoDoTitulo(ti), false);
                if (!baixa.empty()) x.baixa += (x.baixa.empty() ? "" : "; ") + baixa;
            }
        }
        r.push_back(std::move(x));
    }
    ts.Commit();
    return r;
}

// Settles the titles already read into `b`; the file is not read again, `arquivo` is only what
// gets moved. Returns how many boletos were marked paid. Either output pointer may be null.
int RetornoService::Importa(int codCedente, boleto::TOrviBoleto& b, const std::string& arquivo,
                            std::vector<std::string>* baixas, std::vector<std::pair<int, std::string>>* recusas) {
    int atualizados = 0;
    std::vector<std::string> feitas;
    std::vector<std::pair<int, std::string>> recusadas;
    {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        // Boletos and refusals are worked out afresh in this transaction, because payments may
        // have been recorded since the list was shown.
        const auto boletos = BoletosDoCedente(t, codCedente);
        const auto daConta = BoletosDaMesmaConta(t, codCedente);
        db::Query q(db_, t);
        // A boleto paid by an earlier import stays as it was, and so does its instalment.
        q.SetSQL("UPDATE BOLETOS SET VALOR_RECEBIDO = :V, DATA_PAGAMENTO = :D WHERE COD = :C AND DATA_PAGAMENTO IS NULL");
        auto& lista = b.ListadeBoletos();
        // Checked for all liquidations before the first update; this is also what makes it valid
        // to dereference `n` in the main loop.
        for (int i = 0; i < lista.Count(); ++i)
            if (lista[i].OcorrenciaOriginal.Tipo == boleto::toRetornoLiquidado && !NossoNumeroInteiro(lista[i].NossoNumero()))
                throw ErroFinanceiro("Nosso número inválido no retorno: " + lista[i].NossoNumero());
        const std::vector<std::string> motivos = RecusasDoArquivo(t, codCedente, b, boletos, daConta);
        for (int i = 0; i < lista.Count(); ++i) {
            const boleto::TOrviTitulo& ti = lista[i];
            if (ti.OcorrenciaOriginal.Tipo != boleto::toRetornoLiquidado) continue;
            const auto n = NossoNumeroInteiro(ti.NossoNumero());
            auto [ini, fim] = boletos.equal_range(*n);
            // The lines the list showed refused settle nothing here either.
            if (const std::string& motivo = motivos[static_cast<std::size_t>(i)]; !motivo.empty()) {
                // A temporary row, so that LinhaDaRecusa words the message just as it does for the
                // list.
                TituloRetorno x;
                x.linha = b.LinhaDoTitulo(i);
                x.recusa = motivo;
                recusadas.emplace_back(x.linha, LinhaDaRecusa(x));
                continue;
            }
            if (ini == fim) continue;
            for (auto it = ini; it != fim; ++it) {
                q.ParamByName("V").SetAsCurrency(ti.ValorRecebido);
                q.ParamByName("D").SetAsDate(sys::DateOf(ti.DataOcorrencia));
                q.ParamByName("C").SetAsInteger(it->second.cod);
                q.ExecSQL();
                // No row changed means the boleto already had a payment date, so its instalment
                // must not be touched or counted again.
                if (q.RowsAffected() != 1) continue;
                ++atualizados;
                const std::string baixa = LiquidaParcelaDoBoleto(t, it->second.cod, LiquidacaoDoTitulo(ti), true);
                if (!baixa.empty()) feitas.push_back(baixa);
            }
        }
        s.Commit();
    }
    // Handed over after the commit, so a failed import does not report settlements that were never
    // kept.
    if (baixas) *baixas = std::move(feitas);
    // Worked out before `recusadas` is moved out on the next line, which may leave it empty. In
    // this case the file stays in its folder; importing it again does not settle the same boletos
    // twice, since the update requires a null payment date.
    const bool emParte = !b.LinhasNaoLidas().empty() || !recusadas.empty();
    if (recusas) *recusas = std::move(recusadas);
    if (emParte) return atualizados;
    try {
        MoveParaBackups(arquivo, sys::Now());
    } catch (const std::exception& e) {
        // The payments are already committed, so this has its own type: the caller can tell that
        // only the move failed.
        throw RetornoNaoMovido(std::string("Os pagamentos foram gravados, mas o arquivo não foi movido: ") + e.what());
    }
    return atualizados;
}

}  // namespace backoffice::finance
