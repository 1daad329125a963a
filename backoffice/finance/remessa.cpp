/*
 * Groups an issuer's boletos into numbered remittances and writes each remittance as a file for
 * the bank. A remittance is opened by Nova, filled from Candidatos through Acrescenta and Retira,
 * and closed by Gera, after which its boletos can no longer change. A boleto's STATUS carries the
 * flow: 'BR' once sent for registration, 'BX' while its write-off is in a remittance, and its
 * REMESSA column says which remittance holds it. Changes run in one transaction per call, with
 * conditional UPDATEs whose row count shows whether another station got there first. Gera also
 * ties the file to that transaction: the file is put in place just before the commit and undone if
 * the commit fails.
 */
#include "backoffice/finance/remessa.h"
#include "backoffice/finance/comum_pagar.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

// Companies count from 1, so company 1 takes the first letter. Zero, a negative code or one past
// the end of the list gives no letter, and the caller decides what that means.
std::optional<char> LetraDaEmpresa(int codEmp) {
    if (codEmp < 1 || codEmp > static_cast<int>(std::strlen(kLetrasEmpresa))) return std::nullopt;
    return kLetrasEmpresa[codEmp - 1];
}

// Joins number, company letter, day, month, two-digit year and extension. Number 12 on the 5th of
// March gives "12", the letter, "0503" and the year. The number is not padded, and the dot is
// added here, so the extension must come without one. The same remittance always gets the same
// name, which lets Gera recognise its own earlier file.
std::string NomeArquivoRemessa(int numero, int codEmp, TDateTime dataRemessa, const std::string& extensao) {
    const auto letra = LetraDaEmpresa(codEmp);
    if (!letra)
        throw ErroFinanceiro("A empresa " + std::to_string(codEmp) +
                             " não tem letra para o nome do arquivo de remessa (só as empresas de 1 a 24)");
    return std::to_string(numero) + *letra + sys::FormatDateTime("ddmmyy", dataRemessa) + "." + extensao;
}

// Pads the code to three digits so the lines align: 7 becomes "007 - code.name". A code of four
// digits or more is kept whole.
std::string LinhaCedente(int cod, const std::string& codigoCedente, const std::string& nome) {
    std::string c = std::to_string(cod);
    if (c.size() < 3) c.insert(0, 3 - c.size(), '0');
    return c + " - " + codigoCedente + "." + nome;
}

// Same padding as LinhaCedente: issuer 7 gets "Cedente007". Changing it would send new files to
// another folder than the existing ones.
std::string PastaDoCedente(int codCedente) {
    std::string c = std::to_string(codCedente);
    if (c.size() < 3) c.insert(0, 3 - c.size(), '0');
    return "Cedente" + c;
}

// Copies one boleto into a title of the bank component. The caller must have set b.baixa, since
// that alone decides between registering and writing off; reading the row from the database does
// not fill it.
void PreencheTituloRemessa(const BoletoDaRemessa& b, boleto::TOrviTitulo& t) {
    t.SetVencimento(b.vencimento);
    t.DataDocumento = b.dataDocumento;
    t.NumeroDocumento = b.numeroDoc;
    t.EspecieDoc = b.especieDoc;
    // Anything but "S", an empty field included, counts as not accepted.
    t.Aceite = Trim(b.aceite) == "S" ? boleto::atSim : boleto::atNao;
    t.DataProcessamento = b.dataProcessamento;
    t.SetCarteira(b.carteira);
    t.SetNossoNumero(b.nossoNumero);
    t.SetValorDocumento(b.valorDocumento);
    auto& s = t.Sacado();
    s.NomeSacado = b.cliente;
    // Likewise, anything but "J" makes the payer a natural person.
    s.Pessoa = Trim(b.fj) == "J" ? boleto::pJuridica : boleto::pFisica;
    s.CNPJCPF = b.cnpj;
    s.Logradouro = b.endereco;
    s.Numero = b.numero;
    s.Bairro = b.bairro;
    s.Cidade = b.cidade;
    s.UF = b.uf;
    s.CEP = b.cep;
    // An empty place of payment leaves whatever text the title already has.
    if (!b.localPagamento.empty()) t.LocalPagamento() = b.localPagamento;
    t.ValorMoraJuros = b.valorMoraJuros;
    // The issuer's interest is an amount a day (VALOR_DIA_ATRASO).
    if (b.valorMoraJuros > 0) t.CodigoMoraJuros = boleto::cjValorDia;
    // Interest and fine run from the day after the due date unless the boleto says otherwise:
    // the layouts write these dates as they are, and a zero one is 30/12/1899.
    const TDateTime diaSeguinte = sys::IncDay(b.vencimento, 1);
    // A date given on the boleto is used even without interest. Without one, a boleto due on the
    // 10th with daily interest gets the 11th, and one without interest gets 0.
    t.DataMoraJuros = b.dataMoraJuros > 0 ? b.dataMoraJuros : b.valorMoraJuros > 0 ? diaSeguinte : 0;
    t.ValorAbatimento = Currency();
    t.ValorDesconto = Currency();
    t.DataAbatimento = 0;
    t.DataDesconto = 0;
    // A protest date on the due date is no protest (0 days).
    if (b.dataProtesto && *b.dataProtesto > b.vencimento) t.SetDataProtesto(*b.dataProtesto);
    t.PercentualMulta = b.porcentualMulta;
    // The fine has no date of its own on the boleto, so a fine above zero always starts the day
    // after the due date.
    t.DataMulta = b.porcentualMulta > 0 ? diaSeguinte : 0;
    t.Mensagem().clear();
    t.OcorrenciaOriginal.Tipo = b.baixa ? boleto::toRemessaBaixar : boleto::toRemessaRegistrar;
    t.Instrucao1().clear();
    t.Instrucao2().clear();
}

namespace {

// Registered (sent in a generated remittance), its write-off not yet in one, and paid at the
// counter since (a return's payment the bank already knows).
constexpr const char* kPagoNoCaixaSql =
    "B.STATUS = 'BR' AND B.DATA_PAGAMENTO IS NULL AND EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_CTR ="
    " B.COD_CTR AND R.DTPAGTO_CTR IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_CTR ="
    " B.COD_CTR AND R.DTPAGTO_CTR IS NULL)";

// LeBoleto reads these columns by name, so a column is added or renamed in both places,
// VALOR_MORA_JURUS with its spelling included. The prefixes require the query to call BOLETOS B
// and CLIENTE C.
constexpr const char* kColunasBoleto =
    "B.COD, B.COD_CTR, B.COD_CLI, B.DATA_DOCUMENTO, B.VENCIMENTO, B.NUMERO_DOC, B.ESPECIE_DOC, B.ACEITE,"
    " B.DATA_PROCESSAMENTO, B.CARTEIRA, B.NOSSO_NUMERO, B.VALOR_DOCUMENTO, B.LOCAL_PAGAMENTO, B.VALOR_MORA_JURUS,"
    " B.DATA_MORA_JUROS, B.DATA_PROTESTO, B.PORCENTUAL_MULTA, B.OCORRENCIA, B.STATUS, B.VALOR_RECEBIDO,"
    " B.DATA_PAGAMENTO, C.NOME_CLI, C.CNPJ_CLI, C.ENDRES_CLI, C.NUMRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI,"
    " C.ESTRES_CLI, C.CEPRES_CLI, C.FJ_CLI";

// Reads the current row of a query that selects kColunasBoleto. The link code and the write-off
// flag are not in those columns; the callers set them where they need them.
BoletoDaRemessa LeBoleto(db::Query& q) {
    using B = BoletoDaRemessa;
    B b;
    LeCampos<B>(q, b,
                {{"COD", &B::cod}, {"COD_CTR", &B::codCtr}, {"COD_CLI", &B::codCli},
                 {"DATA_DOCUMENTO", &B::dataDocumento}, {"VENCIMENTO", &B::vencimento},
                 {"NUMERO_DOC", &B::numeroDoc, true}, {"ESPECIE_DOC", &B::especieDoc, true},
                 {"ACEITE", &B::aceite, true}, {"DATA_PROCESSAMENTO", &B::dataProcessamento},
                 {"CARTEIRA", &B::carteira, true}, {"NOSSO_NUMERO", &B::nossoNumero, true},
                 {"VALOR_DOCUMENTO", &B::valorDocumento}, {"LOCAL_PAGAMENTO", &B::localPagamento, true},
                 {"DATA_MORA_JUROS", &B::dataMoraJuros}, {"DATA_PROTESTO", &B::dataProtesto},
                 {"OCORRENCIA", &B::ocorrencia, true}, {"STATUS", &B::status, true},
                 {"VALOR_RECEBIDO", &B::valorRecebido}, {"DATA_PAGAMENTO", &B::dataPagamento},
                 {"NOME_CLI", &B::cliente, true}, {"CNPJ_CLI", &B::cnpj, true}, {"ENDRES_CLI", &B::endereco, true},
                 {"NUMRES_CLI", &B::numero, true}, {"BAIRES_CLI", &B::bairro, true},
                 {"CIDRES_CLI", &B::cidade, true}, {"ESTRES_CLI", &B::uf, true}, {"CEPRES_CLI", &B::cep, true},
                 {"FJ_CLI", &B::fj, true}});
    b.valorMoraJuros = q.FieldByName("VALOR_MORA_JURUS").AsFloat();
    b.porcentualMulta = q.FieldByName("PORCENTUAL_MULTA").AsFloat();
    return b;
}

// Reads by position, in the column order of kSelectRemessa. A NULL number or date becomes 0, but a
// NULL sending date leaves enviada empty, and that emptiness is what marks the remittance as not
// yet sent.
Remessa LeRemessa(const db::Row& r) {
    Remessa m;
    m.cod = static_cast<int>(r.At(0).AsInt64());
    m.codEmp = r.At(1).IsNull() ? 0 : static_cast<int>(r.At(1).AsInt64());
    m.codCedente = r.At(2).IsNull() ? 0 : static_cast<int>(r.At(2).AsInt64());
    m.status = Trim(r.At(3).AsString());
    m.data = r.At(4).IsNull() ? 0.0 : r.At(4).AsDateTime();
    if (!r.At(5).IsNull()) m.enviada = r.At(5).AsDateTime();
    m.numero = r.At(6).IsNull() ? 0 : static_cast<int>(r.At(6).AsInt64());
    return m;
}

// The order matters to LeRemessa, which counts positions, while Lista goes by name. A new column
// belongs at the end.
constexpr const char* kSelectRemessa =
    "SELECT COD, COD_EMP, COD_CEDENTE, STATUS, DATA_REMESSA, DATA_ENVIADA, NUMER_REMESSA FROM REMESSAS";

// Takes the caller's transaction so that Gera sees the same state it checks and updates. The rows
// come in the order of their links, which is also the order of the titles in the file. The company
// is not tested here.
std::vector<BoletoDaRemessa> BoletosDe(db::Database& base, db::Transaction& t, int codRemessa) {
    db::Query q(base, t);
    q.SetSQL(std::string("SELECT L.COD AS COD_LINK, ") + kColunasBoleto +
             " FROM REMESSAS_BOLETOS L INNER JOIN BOLETOS B ON (B.COD = L.COD_BOLETO)"
             " INNER JOIN CLIENTE C ON (C.COD_CLI = B.COD_CLI) WHERE L.COD_REMESSA = :R ORDER BY L.COD");
    q.ParamByName("R").SetAsInteger(codRemessa);
    std::vector<BoletoDaRemessa> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        r.push_back(LeBoleto(q));
        // The same boleto can have links in two remittances, its registration and its write-off,
        // so a removal has to name the link and not the boleto.
        r.back().codLink = q.FieldByName("COD_LINK").AsInteger();
    }
    q.Close();
    return r;
}

// Throws where Le returns nothing, for the callers that cannot go on without the remittance. One
// of another company gets the same message as one that does not exist.
Remessa RemessaNaTransacao(db::Transaction& t, int codRemessa, int codEmp) {
    const auto r = db::QueryRow(t, std::string(kSelectRemessa) + " WHERE COD = :C", {{"C", codRemessa}});
    if (!r) throw ErroFinanceiro("Remessa " + std::to_string(codRemessa) + " não encontrada");
    Remessa m = LeRemessa(*r);
    if (m.codEmp != codEmp) throw ErroFinanceiro("Remessa " + std::to_string(codRemessa) + " não encontrada");
    return m;
}

// The copies a generation killed while writing left beside the file ("<name>.XXXXXX"): never a
// bank's file, and never to be taken for one.
void RemoveCopiasInterrompidas(const std::string& caminho) {
    namespace fs = std::filesystem;
    const fs::path p(caminho);
    // The trailing dot keeps the finished file itself out of the match: for "12A.REM" only
    // "12A.REM." plus exactly six characters qualifies.
    const std::string prefixo = p.filename().string() + ".";
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries, so the clean-up
    // is skipped and the generation goes on.
    for (const auto& e : fs::directory_iterator(p.parent_path(), ec)) {
        const std::string nome = e.path().filename().string();
        if (e.is_regular_file(ec) && nome.size() == prefixo.size() + 6 && nome.rfind(prefixo, 0) == 0)
            fs::remove(e.path(), ec);
    }
}

}  // namespace

// Reports a step of Gera to whoever set the hook. It runs inside the open transaction up to the
// commit, so a slow hook keeps the rows held, and an exception from it leaves Gera.
void RemessasService::Passo(PassoGeracao p) {
    if (AoPasso) AoPasso(p);
}

std::vector<CedenteRemessa> RemessasService::Cedentes() {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL("SELECT COD, CODIGO_CEDENTE, SACADO_NOME FROM BOLETOS_SACADO WHERE COD_EMP = :E ORDER BY COD");
    q.ParamByName("E").SetAsInteger(codEmp_);
    std::vector<CedenteRemessa> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        const int cod = q.FieldByName("COD").AsInteger();
        r.push_back({cod, LinhaCedente(cod, q.FieldByName("CODIGO_CEDENTE").AsString(),
                                       q.FieldByName("SACADO_NOME").AsString())});
    }
    q.Close();
    t.Commit();
    return r;
}

// Trimmed because the value becomes part of a path, where blanks at the end would matter.
std::string RemessasService::PastaRemessa() {
    return Trim(db::QueryString(db_, "SELECT PASTA_REMESSA FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}}));
}

std::string RemessasService::ExtensaoRemessa() {
    return Trim(db::QueryString(db_, "SELECT EST_REMESSA FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}}));
}

// Both ends are cut to the day and BETWEEN includes them, so the same day as start and end lists
// that day's remittances.
std::vector<Remessa> RemessasService::Lista(int codCedente, TDateTime inicio, TDateTime fim) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL(std::string(kSelectRemessa) +
             " WHERE COD_CEDENTE = :C AND COD_EMP = :E AND DATA_REMESSA BETWEEN :I AND :F ORDER BY COD");
    q.ParamByName("C").SetAsInteger(codCedente);
    q.ParamByName("E").SetAsInteger(codEmp_);
    q.ParamByName("I").SetAsDate(sys::DateOf(inicio));
    q.ParamByName("F").SetAsDate(sys::DateOf(fim));
    std::vector<Remessa> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        Remessa m;
        LeCampos<Remessa>(q, m,
                          {{"COD", &Remessa::cod}, {"COD_EMP", &Remessa::codEmp}, {"COD_CEDENTE", &Remessa::codCedente},
                           {"STATUS", &Remessa::status, true}, {"DATA_REMESSA", &Remessa::data},
                           {"DATA_ENVIADA", &Remessa::enviada}, {"NUMER_REMESSA", &Remessa::numero}});
        r.push_back(std::move(m));
    }
    q.Close();
    t.Commit();
    return r;
}

// A remittance of another company is treated as absent; the caller gets an empty result, not an
// exception.
std::optional<Remessa> RemessasService::Le(int codRemessa) {
    const auto r = db::QueryRow(db_, std::string(kSelectRemessa) + " WHERE COD = :C AND COD_EMP = :E",
                                {{"C", codRemessa}, {"E", codEmp_}});
    if (!r) return std::nullopt;
    return LeRemessa(*r);
}

Remessa RemessasService::Nova(int codCedente) {
    // Stands outside the try on purpose of its effect: inside, a missing right would be turned
    // into the general registration error below.
    ExigeAcesso(kAcessoRemessas, "I");
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        // The issuer must be the company's: its number and the file belong to it.
        if (!db::QueryExists(t, "SELECT 1 FROM BOLETOS_SACADO WHERE COD = :C AND COD_EMP = :E",
                             {{"C", codCedente}, {"E", codEmp_}}))
            throw ErroFinanceiro(kErroCadastrarRemessa);
        Remessa m;
        // An empty table gives code 1. This code runs over all companies and issuers, unlike the
        // remittance number taken next.
        m.cod = static_cast<int>(db::QueryInt(t, "SELECT COALESCE(MAX(COD), 0) + 1 FROM REMESSAS"));
        // The number the bank sees comes from a database procedure per issuer. No row or a NULL
        // means there is no number to use, and nothing is inserted.
        const auto numero = db::QueryValue(t, "SELECT NUMERO_REMESSAA FROM PEGA_REMESSA(:C)", {{"C", codCedente}});
        if (!numero || numero->IsNull()) throw ErroFinanceiro(kErroCadastrarRemessa);
        m.numero = static_cast<int>(numero->AsInt64());
        m.codEmp = codEmp_;
        m.codCedente = codCedente;
        m.status = kStatusAberta;
        m.data = sys::Date();
        // DATA_ENVIADA is left out and stays NULL, which Exclui and Gera read as not sent.
        Executa(db_, t,
                "INSERT INTO REMESSAS (COD, COD_EMP, COD_CEDENTE, STATUS, DATA_REMESSA, NUMER_REMESSA)"
                " VALUES (:COD, :EMP, :CED, :ST, :DATA, :NUM)",
                {{"COD", m.cod}, {"EMP", codEmp_}, {"CED", codCedente}, {"ST", kStatusAberta},
                 {"DATA", db::Value::Date(m.data)}, {"NUM", m.numero}});
        s.Commit();
        return m;
    } catch (const std::exception&) {
        // Every failure inside, database errors included, reaches the user as this one message;
        // the original text is not kept.
        throw ErroFinanceiro(kErroCadastrarRemessa);
    }
}

// Deletes an unsent remittance and frees its boletos. The order counts: the write-offs are found
// by REMESSA, so their status goes back before REMESSA is cleared, and the links go before the
// remittance they point to.
void RemessasService::Exclui(int codRemessa) {
    ExigeAcesso(kAcessoRemessas, "E");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const Remessa m = RemessaNaTransacao(t, codRemessa, codEmp_);
    // Tests whether a sending date is present, not its value.
    if (m.enviada) throw ErroFinanceiro(kNaoExcluiEnviada);
    const db::Binds r = {{"R", codRemessa}};
    // A write-off taken out is a registered boleto again, offered to the next remittance.
    Executa(db_, t, "UPDATE BOLETOS SET STATUS = 'BR' WHERE REMESSA = :R AND STATUS = 'BX'", r);
    Executa(db_, t, "UPDATE BOLETOS SET REMESSA = NULL WHERE REMESSA = :R", r);
    Executa(db_, t, "DELETE FROM REMESSAS_BOLETOS WHERE COD_REMESSA = :R", r);
    // Another station may have generated it meanwhile.
    if (Executa(db_, t, "DELETE FROM REMESSAS WHERE COD = :R AND DATA_ENVIADA IS NULL", r) != 1)
        throw ErroFinanceiro(kNaoExcluiEnviada);
    s.Commit();
}

std::vector<BoletoDaRemessa> RemessasService::Boletos(int codRemessa) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    auto r = BoletosDe(db_, t, codRemessa);
    t.Commit();
    return r;
}

// Offers what Acrescenta would accept for this remittance, limited to its issuer and company.
// Written-off candidates must have at least one receivable and none unpaid: with two instalments
// and one still open, the boleto is not offered.
std::vector<BoletoDaRemessa> RemessasService::Candidatos(int codRemessa) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    const Remessa m = RemessaNaTransacao(t, codRemessa, codEmp_);
    db::Query q(db_, t);
    // A boleto paid before it was ever sent is not registered now; a registered one paid at the
    // counter is offered for its write-off.
    q.SetSQL(std::string("SELECT ") + kColunasBoleto +
             " FROM BOLETOS B INNER JOIN CLIENTE C ON (C.COD_CLI = B.COD_CLI)"
             " WHERE B.COD_EMP = :E AND B.COD_CEDENTE = :CED AND ((B.REMESSA IS NULL AND B.STATUS IS DISTINCT FROM 'BR'"
             " AND NOT " + kBoletoQuitadoSql + ") OR (" + kPagoNoCaixaSql + ")) ORDER BY B.COD");
    q.ParamByName("E").SetAsInteger(codEmp_);
    q.ParamByName("CED").SetAsInteger(m.codCedente);
    std::vector<BoletoDaRemessa> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        r.push_back(LeBoleto(q));
        // In this query a 'BR' row can only have come through the paid-at-the-counter branch. It
        // is marked as a write-off for display; the database changes only when Acrescenta takes
        // it.
        if (r.back().status == "BR") {
            r.back().baixa = true;
            r.back().ocorrencia = kOcorrenciaBaixar;
        }
    }
    q.Close();
    t.Commit();
    return r;
}

// All or nothing: one refused boleto throws before the commit, and those already handled in the
// loop are not kept. A code repeated in the list is refused too, because its first pass has
// already taken the boleto.
void RemessasService::Acrescenta(int codRemessa, const std::vector<int>& boletos) {
    if (boletos.empty()) return;
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const Remessa m = RemessaNaTransacao(t, codRemessa, codEmp_);
    if (m.status == kStatusGerada) throw ErroFinanceiro(kRemessaJaEnviada);
    for (int b : boletos) {
        // Only a free boleto of the remittance's issuer and company: one taken by
        // another remittance (another station too) refuses the whole.
        const db::Binds binds = {{"R", codRemessa}, {"B", b}, {"E", codEmp_}, {"CED", m.codCedente}};
        // Still owed and never sent, or registered and paid at the counter (its write-off).
        if (Executa(db_, t,
                    std::string("UPDATE BOLETOS B SET REMESSA = :R WHERE B.COD = :B AND B.REMESSA IS NULL AND "
                                "B.COD_EMP = :E AND B.COD_CEDENTE = :CED AND B.STATUS IS DISTINCT FROM 'BR' AND NOT ") +
                        kBoletoQuitadoSql,
                    binds) != 1 &&
            Executa(db_, t,
                    std::string("UPDATE BOLETOS B SET REMESSA = :R, STATUS = 'BX', OCORRENCIA = :O WHERE "
                                "B.COD = :B AND B.COD_EMP = :E AND B.COD_CEDENTE = :CED AND ") +
                        kPagoNoCaixaSql,
                    {{"R", codRemessa}, {"O", kOcorrenciaBaixar}, {"B", b}, {"E", codEmp_}, {"CED", m.codCedente}}) != 1) {
            if (const auto nosso = db::QueryValue(
                    t, std::string("SELECT B.NOSSO_NUMERO FROM BOLETOS B WHERE B.COD = :B AND B.REMESSA IS NULL AND ") +
                           kBoletoQuitadoSql,
                    {{"B", b}}))
                throw ErroFinanceiro("O boleto de nosso número " + Trim(nosso->AsString()) +
                                     " já foi pago e nunca foi registrado: não vai para o banco");
            throw ErroFinanceiro(kBoletoEmOutraRemessa);
        }
        // The link makes the boleto part of the file, while REMESSA on the boleto reserves it.
        // BoletosDe reads the link, so both must be written together.
        Executa(db_, t, "INSERT INTO REMESSAS_BOLETOS (COD_REMESSA, COD_BOLETO) VALUES (:R, :B)",
                {{"R", codRemessa}, {"B", b}});
    }
    s.Commit();
}

// Takes link codes, not boleto codes. A boleto waiting for write-off returns to 'BR' and can be
// offered again; one not yet registered keeps its status and becomes free.
void RemessasService::Retira(int codRemessa, const std::vector<int>& links) {
    if (links.empty()) return;
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const Remessa m = RemessaNaTransacao(t, codRemessa, codEmp_);
    if (m.status == kStatusGerada) throw ErroFinanceiro(kRemessaJaEnviada);
    for (int l : links) {
        // Looking the link up together with the remittance proves it belongs here, so the DELETE
        // below can go by the link's code alone.
        const auto b = db::QueryValue(t, "SELECT COD_BOLETO FROM REMESSAS_BOLETOS WHERE COD = :L AND COD_REMESSA = :R",
                                      {{"L", l}, {"R", codRemessa}});
        // A link already gone, perhaps removed at another station, is passed over and the others
        // are still taken out.
        if (!b) continue;
        Executa(db_, t,
                "UPDATE BOLETOS SET REMESSA = NULL, STATUS = CASE WHEN STATUS = 'BX' THEN 'BR' ELSE STATUS END"
                " WHERE COD = :B AND REMESSA = :R",
                {{"B", *b}, {"R", codRemessa}});
        Executa(db_, t, "DELETE FROM REMESSAS_BOLETOS WHERE COD = :L", {{"L", l}});
    }
    s.Commit();
}

// Checks everything first, builds the file in memory, marks the database, then writes, places and
// commits. A remittance already generated may be generated again and overwrites its own file. The
// component b must be set up for the issuer given, hence the check of codCedente.
std::string RemessasService::Gera(int codRemessa, int codCedente, boleto::TOrviBoleto& b, const std::string& pasta,
                                  const std::string& extensao) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const Remessa m = RemessaNaTransacao(t, codRemessa, codEmp_);
    if (m.codCedente != codCedente) throw ErroFinanceiro("A remessa não é do cedente escolhido");
    const std::string nome = NomeArquivoRemessa(m.numero, codEmp_, m.data, extensao);
    const auto boletos = BoletosDe(db_, t, codRemessa);
    if (boletos.empty()) throw ErroFinanceiro(kRemessaSemBoletos);
    // Either sign is enough, so a remittance with the status but no date, or the reverse, is
    // treated as generated.
    const bool gerada = m.status == kStatusGerada || m.enviada;
    auto& layout = b.Banco().BancoClass();
    // A layout without a write-off instruction is recognised by giving the same code for both
    // operations: 01 and 01 means none, 01 and 02 means it has one. Without this test a write-off
    // would go out as a second registration.
    const bool temBaixa =
        layout.TipoOcorrenciaToCodRemessa(boleto::toRemessaBaixar) != layout.TipoOcorrenciaToCodRemessa(boleto::toRemessaRegistrar);
    // The whole list is checked before the component or the database is touched, so a refusal
    // leaves both as they were.
    for (const auto& bol : boletos) {
        const bool baixa = bol.status == kStatusBaixar;
        // A title the customer already paid is never registered (a file written again stays as it was).
        if (!gerada && !baixa &&
            db::QueryExists(t, std::string("SELECT 1 FROM BOLETOS B WHERE B.COD = :B AND ") + kBoletoQuitadoSql,
                            {{"B", bol.cod}}))
            throw ErroFinanceiro("O boleto de nosso número " + bol.nossoNumero +
                                 " já foi pago e nunca foi registrado: retire-o da remessa");
        // Applies to a regenerated file as well, since the layout now in use may differ from the
        // one used before.
        if (baixa && !temBaixa)
            throw ErroFinanceiro("O layout de remessa do banco " + std::to_string(b.Banco().Numero()) +
                                 " não tem instrução de baixa: baixe o boleto de nosso número " + bol.nossoNumero +
                                 " no banco e retire-o da remessa");
    }

    // The component belongs to the caller and may hold titles from an earlier run, which would end
    // up in this file.
    b.ListadeBoletos().Clear();
    for (const auto& bol : boletos) {
        // Works on a copy because the write-off flag has to be derived from the status before the
        // title is filled.
        BoletoDaRemessa titulo = bol;
        titulo.baixa = bol.status == kStatusBaixar;
        PreencheTituloRemessa(titulo, b.CriarTituloNaLista());
    }
    std::string pastaCedente = pasta;
    // Adds a separator only where one is missing: "C:\rem" and "C:\rem\" give the same folder. An
    // empty folder gets none, so the path stays relative and does not turn into the root of the
    // drive.
    if (!pastaCedente.empty() && pastaCedente.back() != '\\' && pastaCedente.back() != '/') pastaCedente += '\\';
    b.DirArqRemessa = pastaCedente + PastaDoCedente(codCedente);
    b.NomeArqRemessa = nome;
    std::ostringstream bytes;
    // The content goes to memory and only the path comes back, so the collision check below still
    // happens before the disk is written.
    const std::string caminho = b.GerarRemessaStream(m.numero, bytes);
    // The file is another remittance's when one of this issuer, number and day was generated, or
    // when this one never was and another such is open too (a left-over could be either's). Else
    // it is this one's: generated before, or left by a generation killed before its commit.
    if (sys::FileExists(caminho) &&
        db::QueryExists(t,
                        "SELECT 1 FROM REMESSAS WHERE COD <> :R AND COD_EMP = :E AND COD_CEDENTE = :C AND "
                        "NUMER_REMESSA = :N AND DATA_REMESSA = :D AND (DATA_ENVIADA IS NOT NULL OR :G = 0)",
                        {{"R", codRemessa}, {"E", codEmp_}, {"C", codCedente}, {"N", m.numero},
                         {"D", db::Value::Date(m.data)}, {"G", gerada ? 1 : 0}}))
        throw ErroFinanceiro("Já existe o arquivo " + caminho + ", de outra remessa: nada foi gravado");
    // The checks are over and nothing has been changed yet.
    Passo(PassoGeracao::Inicio);

    // Marks the boletos as sent but keeps 'BX', so a write-off does not look like a registration.
    // The REMESSA condition admits a boleto that is free or already in this remittance; another
    // owner changes no row and stops the generation.
    for (const auto& bol : boletos)
        if (Executa(db_, t,
                    "UPDATE BOLETOS SET REMESSA = :R, STATUS = CASE WHEN STATUS = 'BX' THEN 'BX' ELSE 'BR' END"
                    " WHERE COD = :B AND (REMESSA IS NULL OR REMESSA = :R2)",
                    {{"R", codRemessa}, {"R2", codRemessa}, {"B", bol.cod}}) != 1)
            throw ErroFinanceiro(kBoletoEmOutraRemessa);
    // Once committed, this closes the remittance to Acrescenta, Retira and Exclui. A repeated
    // generation replaces the sending date with today.
    Executa(db_, t, "UPDATE REMESSAS SET STATUS = :ST, DATA_ENVIADA = :D WHERE COD = :R",
            {{"ST", kStatusGerada}, {"D", db::Value::Date(sys::Date())}, {"R", codRemessa}});
    Passo(PassoGeracao::Marcada);

    const std::string dir = sys::ExtractFilePath(caminho);
    if (!sys::DirectoryExists(dir)) sys::ForceDirectories(dir);
    // Has to come before Write, or a temporary copy just written under such a name would be
    // deleted with the old ones.
    RemoveCopiasInterrompidas(caminho);
    // Keeps the previous file's bytes for the way back. Empty means there was no file, which is
    // different from a file of zero bytes.
    std::optional<std::string> anterior;
    if (sys::FileExists(caminho)) {
        std::ifstream in(caminho, std::ios::binary);
        anterior.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Written beside and renamed whole: the folder never holds part of a file.
    sys::DurableFile arquivo;
    if (!arquivo.Write(caminho, bytes.str()))
        throw ErroFinanceiro("Não foi possível gravar o arquivo de remessa: " + caminho);
    Passo(PassoGeracao::Escrita);
    // The database is still uncommitted here, so if the file cannot be placed the marks above are
    // not kept either.
    if (!arquivo.Place()) throw ErroFinanceiro("Não foi possível gravar o arquivo de remessa: " + caminho);
    Passo(PassoGeracao::Posta);
    // The commit comes last because a file can be put back by hand and a commit cannot. If it
    // fails, the former content is restored, or the new file deleted when there was none, so no
    // file is left for a remittance the database calls unsent.
    try {
        s.Commit();
    } catch (...) {
        if (anterior)
            sys::WriteFileDurably(caminho, *anterior);
        else
            sys::DeleteFile(caminho);
        // The caller sees the commit's own error, not one about the file.
        throw;
    }
    // From here on file and database agree, and an exception from the hook no longer undoes
    // anything.
    Passo(PassoGeracao::Confirmada);
    return caminho;
}

}  // namespace backoffice::finance
