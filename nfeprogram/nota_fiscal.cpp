/*
 * Keeps the typed invoices of one company: reads them, looks up their products, saves them,
 * deletes them and maintains their instalments. Grava is the centre: in one transaction it writes
 * the header, the references, the items with their computed taxes, the totals and, where the
 * company asks for it, the fiscal book. Sales linked beforehand by VinculaVendaCupom wait under a
 * placeholder note with a token until Grava moves them to the real one. A filled access key marks
 * a note as sent, and saving, deleting and removing references all refuse such a note. Instalments
 * live twice, in FATURAS_NOTAS_FISCAIS and in CONTAS_RECEBER, and the methods that change them
 * treat both in the same transaction.
 */
#include <nfeprogram/nota_fiscal.h>
#include <nfeprogram/numeracao_nfe.h>

#include <common/register_forms.h>
#include <common/text_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace nfeprogram {

namespace db = platform::db;
using platform::util::Trim;
using common::notas::ItemCalculo;
using common::notas::ValoresItem;

namespace {

const Currency kZero;

// Stores blank text as NULL and other text without its outer blanks, so a column never receives an
// empty string by this way.
void TextoOuNulo(db::Param& p, const std::string& t) {
    if (Trim(t).empty()) p.Clear();
    else p.SetAsString(Trim(t));
}

// Recognises an untouched time field, whose mask leaves just the colon between blanks. Le produces
// the same "  :  " for a NULL hour, so an hour that was never filled goes back as NULL.
bool HoraVazia(const std::string& h) { return Trim(h).empty() || h == "  :  " || Trim(h) == ":"; }

// Throws instead of returning a flag, so a caller goes on only with the permission. Saving and
// removing a reference ask for "I", deleting an invoice for "E".
void ExigeAcesso(const char* tipo) {
    if (!common::Acesso(kAcessoNotaFiscal, tipo))
        throw ErroNotaFiscal("Você não tem permissão para efetuar esta operação.");
}

// NULL and blank both come out as the empty string; a caller that must tell them apart has to test
// IsNull itself.
std::string Str(const db::Row& r, const char* c) { return r[c].IsNull() ? std::string() : Trim(r[c].AsString()); }
// NULL counts as zero, so the amounts can be added without a test.
Currency Cur(const db::Row& r, const char* c) { return r[c].IsNull() ? Currency() : r[c].AsCurrency(); }

// Empty or non-numeric text becomes 0, which the callers use as "no code".
int IntOuZero(const std::string& s) {
    int n = 0;
    return platform::sys::TryStrToInt(Trim(s), n) ? n : 0;
}

// The one test for "already sent": a non-empty key. It runs in the caller's transaction, so the
// check and the change that depends on it belong to the same unit of work.
std::string ChaveDe(db::Transaction& tr, int codNf) {
    return Trim(db::QueryString(tr, "SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = :C", {{"C", codNf}}));
}

// Rounds to cents with ties going to the even digit: 0.125 becomes 0.12 and 0.135 becomes 0.14.
Currency Centavos(Currency v) { return v.RoundHalfEven(2); }

// Item taxes and the header's totals of an invoice's items.
struct ImpostosDaNota {
    std::vector<ItemCalculo> itens;
    std::vector<ValoresItem> valores;
    TotaisNotaFiscal totais;
};

// A whole number of digits only, from 1 to `maximo`.
bool NumeroAte(const std::string& campo, int maximo, int& valor) {
    const std::string t = Trim(campo);
    // Nine digits always fit an int, so the std::stoi below cannot overflow. Leading zeros count
    // towards the nine.
    if (t.empty() || t.size() > 9) return false;
    for (char ch : t)
        if (ch < '0' || ch > '9') return false;
    // `valor` is written before the range is tested: "1000" with a maximum of 999 leaves 1000 in
    // it and returns false. Use it only after a true.
    valor = std::stoi(t);
    return valor >= 1 && valor <= maximo;
}

// The same ranges as the file import. Grava calls it for each coupon before its insert, so coupons
// that did not come through the import are held to them too.
void ValidaCupom(const CupomReferenciado& c) {
    if (c.ecf < 1 || c.ecf > 999 || c.coo < 1 || c.coo > 999999)
        throw std::invalid_argument("ECF " + std::to_string(c.ecf) + " COO " + std::to_string(c.coo));
}

// The invoice's stored references change only while it is not sent.
void ExigeNaoEnviada(db::Transaction& tr, int codNf) {
    if (!ChaveDe(tr, codNf).empty())
        throw ErroNotaFiscal("NF-e ja foi enviada não pode ser alterada!");
}

}  // namespace

// Turns the text of a coupon file into a list, one coupon per line, taking the third field as ECF
// and the fourth as COO: "a;b;12;345" gives ECF 12, COO 345. Further fields are ignored. It is all
// or nothing: the first bad line throws with its number and no list is returned.
std::vector<CupomReferenciado> LeCuponsReferenciados(const std::string& texto) {
    std::vector<CupomReferenciado> saida;
    std::size_t inicio = 0;
    int numero = 0;
    // The condition includes the end of the text so that a last line without a line break is still
    // read. After that line `inicio` is set one past the size, which ends the loop.
    while (inicio <= texto.size()) {
        const std::size_t fim = texto.find('\n', inicio);
        std::string linha = texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        inicio = fim == std::string::npos ? texto.size() + 1 : fim + 1;
        ++numero;
        // Files with CR LF line ends leave the CR on the line, and it would otherwise make the
        // last field non-numeric or a blank line look filled.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        // Drops a UTF-8 byte order mark, which can stand only at the start of the first line.
        if (numero == 1 && linha.rfind("\xEF\xBB\xBF", 0) == 0) linha.erase(0, 3);
        // Blank lines are skipped after being counted, so the number in an error message is the
        // line's real position in the file.
        if (Trim(linha).empty()) continue;
        // Starts with one empty field and opens another at each semicolon, so three semicolons
        // give four fields. "1;2;3;" therefore passes the count below and is refused for its empty
        // fourth field.
        std::vector<std::string> campos(1);
        for (char ch : linha) {
            if (ch == ';') campos.emplace_back();
            else campos.back() += ch;
        }
        const std::string n = std::to_string(numero);
        if (campos.size() < 4)
            throw ErroNotaFiscal("Arquivo não importado: a linha " + n + " tem menos de 4 campos separados por \";\".");
        CupomReferenciado c;
        if (!NumeroAte(campos[2], 999, c.ecf) || !NumeroAte(campos[3], 999999, c.coo))
            throw ErroNotaFiscal("Arquivo não importado: na linha " + n +
                                 ", o ECF (campo 3) deve ser um número de 1 a 999 e o cupom (campo 4), um número de 1 "
                                 "a 999999.");
        // Adding through AcrescentaCupons drops a coupon repeated in the file without an error.
        AcrescentaCupons(saida, {c});
    }
    return saida;
}

// Binary mode hands the bytes over unchanged; the parser deals with the CR and the byte order
// mark. An empty file gives an empty list, and only a file that cannot be opened throws here.
std::vector<CupomReferenciado> LeArquivoCuponsReferenciados(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw ErroNotaFiscal("Não foi possível abrir o arquivo " + caminho);
    std::ostringstream texto;
    texto << in.rdbuf();
    return LeCuponsReferenciados(texto.str());
}

// Appends the coupons not yet in `lista`, keeping their order, and returns how many were added.
// Because the search covers the growing list, repeats inside `novos` are dropped too: {A} with {A,
// B, B} becomes {A, B} and returns 1.
int AcrescentaCupons(std::vector<CupomReferenciado>& lista, const std::vector<CupomReferenciado>& novos) {
    int n = 0;
    for (const auto& c : novos) {
        if (std::find(lista.begin(), lista.end(), c) != lista.end()) continue;
        lista.push_back(c);
        ++n;
    }
    return n;
}

// Sixteen random bytes written as 32 hexadecimal digits. The mask keeps each value to one byte, so
// "%02x" gives exactly two characters and the buffer of three has room for the terminator.
std::string NovoTokenVendas() {
    std::random_device rd;
    std::string s;
    char buf[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>(rd() & 0xff));
        s += buf;
    }
    return s;
}

// Links a sale to an invoice that has no code yet: the row is stored under kNotaFiscalCfPendente
// and committed at once, and the token tells whose it is. Grava later moves the rows with its
// form's token to the saved invoice.
void VinculaVendaCupom(db::Database& banco, const std::string& token, int codVen, int coo, const std::string& data,
                       const std::string& ecf) {
    // Grava skips the move for an empty token, so a row written without one would never reach its
    // invoice.
    if (token.empty()) throw std::invalid_argument("token");
    db::Transaction tr(banco);
    db::TransactionScope scope(tr);
    db::Query q(banco, tr);
    q.SetSQL("INSERT INTO NOTA_FISCAL_CF (COD_NF, COD_VEN, COO, DATA, ECF, TOKEN_NF) "
             "VALUES (:NF, :VEN, :COO, :DATA, :ECF, :TOKEN)");
    q.ParamByName("NF").SetAsInteger(kNotaFiscalCfPendente);
    q.ParamByName("VEN").SetAsInteger(codVen);
    q.ParamByName("COO").SetAsInteger(coo);
    q.ParamByName("DATA").SetAsString(data);
    q.ParamByName("ECF").SetAsString(ecf);
    q.ParamByName("TOKEN").SetAsString(token);
    q.ExecSQL();
    scope.Commit();
}

NotaFiscalService::NotaFiscalService(db::Database& banco, int codEmp) : db_(banco), codEmp_(codEmp) {}

// The company's defaults for a new invoice. Without a PARAMETROS row the structure is returned as
// constructed, and a freight type that is not a number becomes 0.
PadroesNotaFiscal NotaFiscalService::LePadroes() {
    PadroesNotaFiscal p;
    auto r = db::QueryRow(db_,
                          "SELECT CODIFICACAO_FISCAL, SERIE_NF, TIPO_FRETE_NF, ESPECIE_NF, MARCA_NF  FROM PARAMETROS "
                          "WHERE COD_EMP = :CODEMP",
                          {{"CODEMP", codEmp_}});
    if (!r) return p;
    p.modelo = Str(*r, "CODIFICACAO_FISCAL");
    p.serie = Str(*r, "SERIE_NF");
    p.frete = IntOuZero(Str(*r, "TIPO_FRETE_NF"));
    p.especie = Str(*r, "ESPECIE_NF");
    p.marca = Str(*r, "MARCA_NF");
    return p;
}

// Grava reads an empty result as "not registered", so a record whose name is blank is refused like
// a missing one.
std::string NotaFiscalService::NomeCliFor(bool fornecedor, int codigo) {
    return Trim(db::QueryString(db_,
                                fornecedor ? "SELECT RAZAO_FOR FROM FORNECEDOR WHERE COD_FOR = :C"
                                           : "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C",
                                {{"C", codigo}}));
}

std::string NotaFiscalService::NomeTipoVenda(int codigo) {
    return Trim(db::QueryString(db_, "SELECT NOME_TPV FROM TIPO_VENDA WHERE COD_TPV = :C", {{"C", codigo}}));
}

std::string NotaFiscalService::NomeTransportadora(int codigo) {
    return Trim(db::QueryString(db_, "SELECT NOME_TRA FROM TRANSPORTADORA WHERE COD_TRA = :C", {{"C", codigo}}));
}

// Compares the company's state with the supplier's or customer's as trimmed text, letter case
// included. The answer chooses the tax profile in BuscaProduto and, for coupon notes, which of the
// company's two CFOPs applies.
bool NotaFiscalService::MesmoEstado(bool fornecedor, int codigo) {
    const std::string empresa =
        Trim(db::QueryString(db_, "SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp_}}));
    const std::string destino = Trim(db::QueryString(db_,
                                                     fornecedor ? "SELECT EST_FOR FROM FORNECEDOR WHERE COD_FOR = :C"
                                                                : "SELECT ESTRES_CLI FROM CLIENTE WHERE COD_CLI = :C",
                                                     {{"C", codigo}}));
    return empresa == destino;
}

// Returns the code itself when the table has it, so the result serves as an existence test.
std::string NotaFiscalService::ModeloDocumento(const std::string& codigo) {
    return Trim(db::QueryString(db_, "SELECT CODIGO FROM CODIFICACAO_DOCUMENTOS WHERE CODIGO = :C",
                                {{"C", Trim(codigo)}}));
}

// The company's CFOP for coupon notes, one for its own state and one for outside it; empty when
// the company has no PARAMETROS row. Grava reads the same two columns itself, inside its
// transaction, for the fiscal book.
std::string NotaFiscalService::CfopCupom(bool mesmoEstado) {
    auto r = db::QueryRow(db_, "SELECT CFOP_CUPOM_ESTADO, CFOP_CUPOM_FORA FROM PARAMETROS WHERE COD_EMP = :CODEMP",
                          {{"CODEMP", codEmp_}});
    if (!r) return {};
    return Str(*r, mesmoEstado ? "CFOP_CUPOM_ESTADO" : "CFOP_CUPOM_FORA");
}

// Fills an item from the product. The state comparison and the contributor flag give a tax
// profile, the profile names the product columns to read, and AplicaPerfil then settles the tax
// fields. On false the item has not been touched, as nothing is assigned before the product row is
// found.
bool NotaFiscalService::BuscaProduto(ItemNotaFiscal& item, const std::string& codigo, const CabecalhoNotaFiscal& cab,
                                     bool copiaNfce) {
    const std::string cod = Trim(codigo);
    if (cod.empty()) return false;
    const bool mesmo = MesmoEstado(cab.fornecedor, cab.codCliFor);
    const PerfilTributario perfil = EscolhePerfil(mesmo, cab.contribuinte);
    // The same product holds separate group, CST, IPI, reduction and CFOP columns per profile. The
    // query gives them fixed aliases, so the code after it does not depend on which set was read.
    const ColunasPerfil col = ColunasDoPerfil(perfil);
    // The profile's column names come from the fixed list above; the code is a parameter.
    std::string sql = std::string("SELECT P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.CLASSIFICACAO_FISCAL, P.ALIQUOTA_PIS, "
                                  "P.ALIQUOTA_COFINS, P.CST_PIS, P.CST_COFINS, P.CSOSN, P.CST_IPI, "
                                  "P.ST_CONT_EST, P.VR_AGREG_CONT_EST, G.ALIQUOTA_GRP, G.NOME_GRP, U.DESCRICAO, P.") +
                      col.grupo + " AS GRUPO, P." + col.cst + " AS CST, P." + col.ipi + " AS IPI, P." + col.reducao +
                      " AS REDUCAO, P." + col.cfopVendas +
                      " AS CFOP_VENDAS FROM PRODUTO P LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
                      "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P." +
                      col.grupo;
    db::Binds binds;
    // The length decides what was typed: up to 7 characters is a product code, 8 or more a
    // barcode. "1234567" searches COD_PRO and "12345678" searches CODIGO_BARRA_PRO, so a product
    // code of 8 digits cannot be found by this way. A short text that is not a number ends without
    // a query.
    if (cod.size() < 8) {
        int n = 0;
        if (!platform::sys::TryStrToInt(cod, n)) return false;
        sql += " WHERE P.COD_PRO = :CODPRO";
        binds = {{"CODPRO", n}};
    } else {
        sql += " WHERE P.CODIGO_BARRA_PRO = :BARRA";
        binds = {{"BARRA", cod}};
    }
    auto r = db::QueryRow(db_, sql, binds);
    if (!r) return false;
    item.codPro = (*r)["COD_PRO"].AsInteger();
    item.nomeProduto = Str(*r, "NOME_PRO");
    // A positive price already on the item is kept; only an item without one takes the product's.
    if (item.unit <= kZero) item.unit = Cur(*r, "VALOR_PRO");
    item.unidade = Str(*r, "DESCRICAO");
    item.classificacaoFiscal = Str(*r, "CLASSIFICACAO_FISCAL");
    item.nomeGrp = Str(*r, "NOME_GRP");
    item.aliqIcms = Cur(*r, "ALIQUOTA_GRP");
    item.aliqPis = Cur(*r, "ALIQUOTA_PIS");
    item.aliqCofins = Cur(*r, "ALIQUOTA_COFINS");
    item.cstPis = Str(*r, "CST_PIS");
    item.cstCofins = Str(*r, "CST_COFINS");
    item.cstIpi = Str(*r, "CST_IPI");
    item.csosn = Str(*r, "CSOSN");
    ProdutoPerfil p;
    p.codGrp = IntOuZero(Str(*r, "GRUPO"));
    p.cst = Str(*r, "CST");
    p.aliqIpi = Cur(*r, "IPI");
    p.reducao = Cur(*r, "REDUCAO");
    p.cfopVendas = Str(*r, "CFOP_VENDAS");
    p.stContEst = Str(*r, "ST_CONT_EST") == "S";
    p.vrAgregContEst = Cur(*r, "VR_AGREG_CONT_EST");
    // Only a contributor in another state can have rates of its own per product and state. Without
    // such a row temAliquotaEstado is not set here, and AplicaPerfil works from the product's own
    // columns in `p`.
    if (perfil == PerfilTributario::ContribuinteFora) {
        const std::string uf = Trim(db::QueryString(db_,
                                                    cab.fornecedor ? "SELECT EST_FOR FROM FORNECEDOR WHERE COD_FOR = :C"
                                                                   : "SELECT ESTRES_CLI FROM CLIENTE WHERE COD_CLI = :C",
                                                    {{"C", cab.codCliFor}}));
        auto e = db::QueryRow(db_,
                              "SELECT ALIQUOTA, COD_CFO, VR_AGREGADO, CST FROM ALIQUOTA_PRODUTO_ESTADO "
                              "WHERE COD_PRO = :P AND ESTADO = :UF",
                              {{"P", item.codPro}, {"UF", uf}});
        if (e) {
            p.temAliquotaEstado = true;
            p.aliquotaEstado = Cur(*e, "ALIQUOTA");
            p.cfopEstado = Str(*e, "COD_CFO");
            p.vrAgregadoEstado = Cur(*e, "VR_AGREGADO");
            p.cstEstado = Str(*e, "CST");
        }
    }
    // The coupon CFOP is looked up only for a coupon note; for the other types an empty text is
    // passed.
    AplicaPerfil(item, perfil, p, cab.tipo, copiaNfce, cab.tipo == kTipoVendasCupom ? CfopCupom(mesmo) : std::string());
    if (!item.cfop.empty())
        item.nomeCfop = Trim(db::QueryString(db_, "SELECT NOME_CFO FROM CFOP WHERE COD_CFO = :C",
                                             {{"C", IntOuZero(item.cfop)}}));
    return true;
}

// Tells the state at the moment of the call. It holds nothing afterwards, so the writing methods
// check the key again inside their own transactions.
bool NotaFiscalService::Enviada(int codNf) {
    db::Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    return !ChaveDe(tr, codNf).empty();
}

// Rebuilds the typed form of a stored invoice: header, items in their order, then the referenced
// keys and coupons. Returns nullopt when there is no header. Conventions such as the zero-based
// freight index and the blank hour mask are the mirror of what Grava writes.
std::optional<NotaFiscalDigitada> NotaFiscalService::Le(int codNf) {
    auto r = db::QueryRow(db_, "SELECT * FROM NOTA_FISCAL WHERE COD_NF = :C", {{"C", codNf}});
    if (!r) return std::nullopt;
    NotaFiscalDigitada n;
    auto& c = n.cabecalho;
    c.codNf = codNf;
    c.numero = (*r)["NUMERO_NOTA_NF"].IsNull() ? 0 : (*r)["NUMERO_NOTA_NF"].AsInteger();
    // No flag is stored for the kind of party: a NULL COD_CLI means a supplier. Grava keeps this
    // true by clearing one of the two codes whenever it sets the other.
    c.fornecedor = (*r)["COD_CLI"].IsNull();
    c.codCliFor = c.fornecedor ? IntOuZero(Str(*r, "COD_FOR")) : (*r)["COD_CLI"].AsInteger();
    c.codTpv = IntOuZero(Str(*r, "COD_TPV"));
    c.codTra = IntOuZero(Str(*r, "COD_TRA"));
    // A date of 0 stands for a NULL column.
    c.emissao = (*r)["DATA_EMISSAO_NF"].IsNull() ? 0 : (*r)["DATA_EMISSAO_NF"].AsDateTime();
    c.saida = (*r)["DATA_SAIDA_NF"].IsNull() ? 0 : (*r)["DATA_SAIDA_NF"].AsDateTime();
    c.hora = (*r)["HORA_SAIDA_NF"].IsNull() ? std::string("  :  ")
                                             : platform::sys::FormatDateTime("hh:nn", (*r)["HORA_SAIDA_NF"].AsDateTime());
    c.tipo = IntOuZero(Str(*r, "TIPO_NOTA_FISCAL"));
    c.modelo = Str(*r, "CODIFICACAO_FISCAL");
    c.serie = Str(*r, "SERIE_NOTA");
    c.contribuinte = Str(*r, "TIPO_CLIENTE") == "C";
    // The column counts from 1 and the form from 0: a stored "2" becomes 1. Empty or non-numeric
    // text would give -1, which the maximum raises to 0. Grava adds the 1 back.
    c.freteConta = std::max(0, IntOuZero(Str(*r, "FRETE_CONTA_NF")) - 1);
    c.frete = Cur(*r, "VALOR_FRETE_NF");
    c.seguro = Cur(*r, "VALOR_SEGURO_NF");
    c.outras = Cur(*r, "OUTRAS_DESPESAS_NF");
    c.quantidade = Str(*r, "QUANTIDADE_NF");
    c.especie = Str(*r, "ESPECIE_NF");
    c.marca = Str(*r, "MARCA_NF");
    c.numeroVolumes = Str(*r, "NUMERO_NF");
    c.pesoBruto = Cur(*r, "PESO_BRUTO_NF");
    c.pesoLiquido = Cur(*r, "PESO_LIQUIDO_NF");
    c.informacoes = (*r)["INF_COMPL_NF"].IsNull() ? std::string() : (*r)["INF_COMPL_NF"].AsString();

    db::Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    db::Query q(db_, tr);
    // The left joins keep an item whose product, tax group or CFOP is no longer registered; its
    // name then comes back empty.
    q.SetSQL("SELECT I.*, P.NOME_PRO, G.NOME_GRP, C.NOME_CFO FROM ITENS_NOTA_FISCAL I "
             "LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP "
             "LEFT JOIN CFOP C ON C.COD_CFO = I.COD_CFO WHERE I.COD_NF = :C ORDER BY I.ORDEM");
    q.ParamByName("C").SetAsInteger(codNf);
    q.Open();
    // Both helpers read from `q` by reference, so `s` also serves the reference query that reuses
    // `q` below.
    auto s = [&](const char* f) { return q.FieldByName(f).IsNull() ? std::string() : Trim(q.FieldByName(f).AsString()); };
    auto v = [&](const char* f) { return q.FieldByName(f).IsNull() ? Currency() : q.FieldByName(f).AsCurrency(); };
    for (; !q.Eof(); q.Next()) {
        ItemNotaFiscal i;
        i.ordem = q.FieldByName("ORDEM").AsInteger();
        i.codPro = IntOuZero(s("COD_PRO"));
        i.nomeProduto = s("NOME_PRO");
        i.quant = v("QUANT");
        i.unit = v("UNIT");
        i.unidade = s("UNIDADE");
        i.codGrp = IntOuZero(s("COD_GRP"));
        i.nomeGrp = s("NOME_GRP");
        i.cfop = s("COD_CFO");
        i.nomeCfop = s("NOME_CFO");
        i.cst = s("CST");
        i.classificacaoFiscal = s("CLASSIFICACAO_FISCAL");
        i.aliqIcms = v("ALIQ");
        i.reducao = v("REDUCAO_ICMS");
        i.aliqIpi = v("ALIQ_IPI");
        i.st = s("SUB_TRIBUTARIA") == "S";
        i.vrAgregado = v("VR_AGREGADO");
        i.aliqEstDestino = v("ALIQUOTA_FORA_ESTADO");
        i.aliqPis = v("ALIQ_PIS");
        i.aliqCofins = v("ALIQ_COFINS");
        i.cstPis = s("CST_PIS");
        i.cstCofins = s("CST_COFINS");
        i.cstIpi = s("CST_IPI");
        i.csosn = s("CSOSN");
        // The discount column is floating point, unlike the other amounts, and is turned back into
        // Currency here.
        i.desconto = q.FieldByName("DESCONTO").IsNull() ? Currency() : Currency::FromDouble(q.FieldByName("DESCONTO").AsFloat());
        // The gross, the net and the percentage are worked out again instead of being read.
        // Quantity 2 at 50 with a discount of 10 gives a total of 100, 10 per cent and a net of
        // 90.
        i.total = i.quant * i.unit;
        i.liquido = i.total;
        if (i.desconto > kZero) {
            i.percDesc = Centavos(i.desconto) * Currency(100) / i.total;
            i.liquido = i.liquido - i.desconto;
        }
        n.itens.push_back(i);
    }
    q.Close();
    q.SetSQL("SELECT CHAVE, ECF, COO FROM NOTA_FISCAL_REF WHERE COD_EMP = :E AND COD_NF = :C ORDER BY ORDEM");
    q.ParamByName("E").SetAsInteger(codEmp_);
    q.ParamByName("C").SetAsInteger(codNf);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // A key row, or a coupon (no key, a COO).
        const std::string chave = s("CHAVE");
        const int coo = q.FieldByName("COO").IsNull() ? 0 : q.FieldByName("COO").AsInteger();
        // The key is tested first because Grava writes key rows with ECF '0' and COO 0. A row with
        // neither a key nor a positive COO is skipped.
        if (!chave.empty()) n.referencias.push_back(chave);
        else if (coo > 0) n.cupons.push_back({IntOuZero(s("ECF")), coo});
    }
    return n;
}

// Returns the totals as the last save stored them, without adding up the items. An unknown invoice
// gives the structure as constructed.
TotaisNotaFiscal NotaFiscalService::Totais(int codNf) {
    auto r = db::QueryRow(db_,
                          "SELECT BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, BASE_SUBST_NF, VALOR_SUBST_NF, "
                          "VALOR_TOTAL_PROD_NF, VALOR_IPI_NF, VALOR_PIS, VALOR_COFINS, DESCONTO_NF, VALOR_TOTAL_NF, "
                          "QUANTIDADE_NF FROM NOTA_FISCAL WHERE COD_NF = :C",
                          {{"C", codNf}});
    TotaisNotaFiscal t;
    if (!r) return t;
    t.baseIcms = Cur(*r, "BASE_CALCULO_ICMS_NF");
    t.valorIcms = Cur(*r, "VALOR_ICMS_NF");
    t.baseSub = Cur(*r, "BASE_SUBST_NF");
    t.valorSub = Cur(*r, "VALOR_SUBST_NF");
    t.totalProdutos = Cur(*r, "VALOR_TOTAL_PROD_NF");
    t.ipi = Cur(*r, "VALOR_IPI_NF");
    t.pis = Cur(*r, "VALOR_PIS");
    t.cofins = Cur(*r, "VALOR_COFINS");
    t.desconto = Cur(*r, "DESCONTO_NF");
    t.totalNota = Cur(*r, "VALOR_TOTAL_NF");
    t.quantidadeVolumes = Str(*r, "QUANTIDADE_NF");
    return t;
}

// Saves a new invoice (codNf not positive) or rewrites an existing one. After the checks, one
// transaction covers header, number, linked sales, references, items, totals and book, in that
// order because the later rows need the invoice's code and the computed values. An ErroNotaFiscal
// on the way leaves nothing committed and the form's code and number as they were. Its Campo,
// where given, names the field the error belongs to.
NotaFiscalGravada NotaFiscalService::Grava(NotaFiscalDigitada& nota) {
    using Campo = ErroNotaFiscal::Campo;
    ExigeAcesso("I");
    auto& c = nota.cabecalho;
    // A code emptied after its name was shown passes the name checks; it is named after the total's.
    if (c.codCliFor > 0 && NomeCliFor(c.fornecedor, c.codCliFor).empty())
        throw ErroNotaFiscal(c.fornecedor ? "Forncedor não Cadastrado" : "Cliente não Cadastrado", Campo::CliFor);
    if (c.codTpv > 0 && NomeTipoVenda(c.codTpv).empty())
        throw ErroNotaFiscal("Tipo de Venda não Cadastrado", Campo::TipoVenda);
    if (c.codTra > 0 && NomeTransportadora(c.codTra).empty())
        throw ErroNotaFiscal("Transportadora não Cadastrada", Campo::Transportadora);
    std::vector<ItemNotaFiscal> itens;
    for (const auto& i : nota.itens)
        if (!i.deletado) itens.push_back(i);
    // From here the caller's list holds the same lines as `itens`; lines marked as deleted leave
    // it even when a later check refuses the save.
    nota.itens = itens;
    const TotaisItensNota linhas = TotalizaItens(itens);
    // Tests the net after discounts, so items whose discounts use up their whole value are refused
    // as well as an invoice without lines.
    if (linhas.totalLiquido <= kZero)
        throw ErroNotaFiscal("A NF-e está com valor ZERADO! por favor informe itens para salvar", Campo::TipoVenda);
    if (c.codTpv <= 0) throw ErroNotaFiscal("Falta inserir o tipo de venda da NF-e!", Campo::TipoVenda);
    if (c.codTra <= 0) throw ErroNotaFiscal("Falta inserir a transportadora da NF-e!", Campo::Transportadora);
    if (c.codCliFor <= 0) throw ErroNotaFiscal("Falta inserir o cliente da NF-e!", Campo::CliFor);
    if (itens.empty()) throw ErroNotaFiscal("Falta inserir os itens da nota!");
    if (Trim(c.modelo) == "2") throw ErroNotaFiscal("Modelo 2 tem que ser lançada no PAF-ECF", Campo::Modelo);

    // The form's code and number change only once the whole save is committed.
    int codNf = c.codNf;
    int numero = c.numero;
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    // Asked again inside the transaction, since the note may have been sent after the form was
    // opened.
    if (codNf > 0 && !ChaveDe(tr, codNf).empty())
        throw ErroNotaFiscal("NF-e ja foi enviada não pode ser alterada!");
    db::Query q(db_, tr);
    // A blank mask becomes an empty text and later a NULL column; any other text must be a valid
    // time. `horaValor` has a meaning only when `hora` is not empty.
    const std::string hora = HoraVazia(c.hora) ? std::string() : Trim(c.hora);
    platform::sys::TDateTime horaValor = 0;
    if (!hora.empty() && !platform::sys::TryStrToTime(hora, horaValor)) throw ErroNotaFiscal("Hora Inválida");
    // Exactly one of the two codes is filled and the other cleared, also on an update, so an
    // invoice changed from customer to supplier keeps no trace of the former. Le relies on this to
    // tell which kind it is.
    auto cliFor = [&](db::Param& cli, db::Param& forn) {
        if (c.fornecedor) { cli.Clear(); forn.SetAsInteger(c.codCliFor); }
        else { cli.SetAsInteger(c.codCliFor); forn.Clear(); }
    };
    auto horaParam = [&](db::Param& p) {
        if (hora.empty()) p.Clear();
        else p.SetAsTime(horaValor);
    };
    try {
        if (codNf > 0) {
            q.SetSQL("UPDATE NOTA_FISCAL SET COD_CLI = :CLI, COD_FOR = :FORN, DATA_EMISSAO_NF = :EMI, "
                     "DATA_SAIDA_NF = :SAI, HORA_SAIDA_NF = :HORA, COD_TRA = :TRA, CANCELADA_NF = 'N', "
                     "TIPO_NOTA_FISCAL = :TIPO, FRETE_CONTA_NF = :FRETE, TIPO_CLIENTE = :TC, COD_TPV = :TPV, "
                     "SERIE_NOTA = :SERIE, CODIFICACAO_FISCAL = :CF WHERE COD_NF = :COD");
            q.ParamByName("COD").SetAsInteger(codNf);
            cliFor(q.ParamByName("CLI"), q.ParamByName("FORN"));
        } else {
            // The procedure inserts the header and hands back its code and number as a row, so it
            // is opened as a query and not executed. It also takes volumes and weights, which for
            // an existing invoice come only with the totals update further down.
            q.SetSQL("SELECT CODIGO, NUMERONF FROM SP_INSERT_NOTA_FISCAL(:CODEMP, :CLI, :EMI, :SAI, :HORA, :TRA, "
                     ":TIPO, :FRETE, :FORN, :TC, :TPV, :SERIE, :CF, :QTD, :ESPECIE, :MARCA, :NUMERO, :PB, :PL, "
                     "NULL, NULL)");
            q.ParamByName("CODEMP").SetAsInteger(codEmp_);
            cliFor(q.ParamByName("CLI"), q.ParamByName("FORN"));
            q.ParamByName("QTD").SetAsInteger(IntOuZero(c.quantidade));
            TextoOuNulo(q.ParamByName("ESPECIE"), c.especie);
            TextoOuNulo(q.ParamByName("MARCA"), c.marca);
            TextoOuNulo(q.ParamByName("NUMERO"), c.numeroVolumes);
            q.ParamByName("PB").SetAsCurrency(c.pesoBruto);
            q.ParamByName("PL").SetAsCurrency(c.pesoLiquido);
        }
        // Both statements use these parameter names, so the common values are set once for the two
        // branches. A parameter renamed in one statement must be renamed in the other.
        q.ParamByName("EMI").SetAsDate(c.emissao);
        q.ParamByName("SAI").SetAsDate(c.saida);
        horaParam(q.ParamByName("HORA"));
        q.ParamByName("TRA").SetAsInteger(c.codTra);
        q.ParamByName("TIPO").SetAsInteger(c.tipo);
        q.ParamByName("FRETE").SetAsString(std::to_string(c.freteConta + 1));
        q.ParamByName("TC").SetAsString(c.contribuinte ? "C" : "F");
        q.ParamByName("TPV").SetAsInteger(c.codTpv);
        q.ParamByName("SERIE").SetAsString(Trim(c.serie));
        q.ParamByName("CF").SetAsString(Trim(c.modelo));
        if (codNf > 0) {
            q.ExecSQL();
            // Deleted meanwhile (or from this window): its lines and book would be a note without a header.
            if (q.RowsAffected() == 0) throw ErroNotaFiscal(kMsgNotaExcluida);
        } else {
            // An NF-e of series 1 takes its number from the company's counter,
            // under its lock, before the row exists: two stations never share
            // one (the procedure's highest-plus-one could give both the same).
            const bool nfe = Trim(c.modelo) == "55" && Trim(c.serie) == "1";
            // 0 for other models and series, which keep the number the procedure gives.
            const int reservado = nfe ? ProximoNumeroNFe(tr, codEmp_) : 0;
            q.Open();
            codNf = q.FieldByName("CODIGO").AsInteger();
            numero = q.FieldByName("NUMERONF").AsInteger();
            q.Close();
            // The reserved number wins over the procedure's own: with 120 reserved and 121
            // returned, the new row is changed to 120. When they agree no update is needed.
            if (nfe && numero != reservado) {
                db::Query n(db_, tr);
                n.SetSQL("UPDATE NOTA_FISCAL SET NUMERO_NOTA_NF = :N WHERE COD_NF = :C");
                n.ParamByName("N").SetAsInteger(reservado);
                n.ParamByName("C").SetAsInteger(codNf);
                n.ExecSQL();
                numero = reservado;
            }
        }
    } catch (const ErroNotaFiscal&) {
        // The deleted-note message above must reach the user as it is; without this branch the
        // next one would wrap it in the general save error.
        throw;
    } catch (const std::exception& e) {
        throw ErroNotaFiscal(std::string("Erro ao Gravar a Nota Fiscal: ") + e.what());
    }
    try {
        // Only this form's own sales: the rows written with its token.
        if (!nota.tokenVendas.empty()) {
            // Clearing the token with the move means the rows belong to the invoice for good: a
            // second save with the same token finds only sales linked since.
            q.SetSQL("UPDATE NOTA_FISCAL_CF SET COD_NF = :NF, TOKEN_NF = NULL WHERE COD_NF = :PENDENTE "
                     "AND TOKEN_NF = :TOKEN");
            q.ParamByName("NF").SetAsInteger(codNf);
            q.ParamByName("PENDENTE").SetAsInteger(kNotaFiscalCfPendente);
            q.ParamByName("TOKEN").SetAsString(nota.tokenVendas);
            q.ExecSQL();
        }
        // The references are replaced as a whole, so one removed in the form disappears without
        // being tracked. ORDEM runs on from the keys to the coupons: two keys and one coupon get
        // 1, 2 and 3.
        q.SetSQL("DELETE FROM NOTA_FISCAL_REF WHERE COD_EMP = :E AND COD_NF = :NF");
        q.ParamByName("E").SetAsInteger(codEmp_);
        q.ParamByName("NF").SetAsInteger(codNf);
        q.ExecSQL();
        q.SetSQL("INSERT INTO NOTA_FISCAL_REF (COD_EMP, COD_NF, ORDEM, CHAVE, ECF, COO) "
                 "VALUES (:E, :NF, :ORDEM, :CHAVE, '0', 0)");
        int ordem = 0;
        for (const auto& chave : nota.referencias) {
            // A key is stored as its digits alone, so one typed with blanks or dots is accepted.
            // An entry without a digit is skipped and uses up no ORDEM.
            std::string digitos;
            for (char ch : chave)
                if (ch >= '0' && ch <= '9') digitos += ch;
            if (digitos.empty()) continue;
            q.ParamByName("E").SetAsInteger(codEmp_);
            q.ParamByName("NF").SetAsInteger(codNf);
            q.ParamByName("ORDEM").SetAsInteger(++ordem);
            q.ParamByName("CHAVE").SetAsString(digitos);
            q.ExecSQL();
        }
        if (!nota.cupons.empty())
            q.SetSQL("INSERT INTO NOTA_FISCAL_REF (COD_EMP, COD_NF, ORDEM, CHAVE, ECF, COO) "
                     "VALUES (:E, :NF, :ORDEM, NULL, :ECF, :COO)");
        for (const auto& cupom : nota.cupons) {
            // Its exception is caught below and shown as a reference error, and the whole save is
            // given up.
            ValidaCupom(cupom);
            q.ParamByName("E").SetAsInteger(codEmp_);
            q.ParamByName("NF").SetAsInteger(codNf);
            q.ParamByName("ORDEM").SetAsInteger(++ordem);
            q.ParamByName("ECF").SetAsString(std::to_string(cupom.ecf));
            q.ParamByName("COO").SetAsInteger(cupom.coo);
            q.ExecSQL();
        }
    } catch (const std::exception& e) {
        throw ErroNotaFiscal(std::string("Erro ao Cadastrar chave referenciada na NF-e. ") + e.what());
    }

    // Item taxes on the gross value; the discounts reach only the header.
    std::vector<ItemCalculo> calc;
    calc.reserve(itens.size());
    db::Query g(db_, tr);
    // RDB$DATABASE holds exactly one row, so the query always returns one and an unregistered
    // group or CFOP shows as NULL. An outright select on those tables would return no row instead.
    g.SetSQL("SELECT (SELECT TIPO_GRP FROM GRUPO_ICMS WHERE COD_GRP = :G) AS TIPO_GRP, "
             "(SELECT DESTACA_ICMS FROM CFOP WHERE COD_CFO = :C) AS DESTACA, "
             "(SELECT USA_CSOSN FROM CFOP WHERE COD_CFO = :C) AS USA_CSOSN FROM RDB$DATABASE");
    // One entry per item, in step with `itens`, `calc` and `valores`; the loops below join the
    // four by index, so no line may be skipped in one of them alone.
    std::vector<bool> semIcmsProprio;
    for (const auto& i : itens) {
        ItemCalculo k;
        k.quant = i.quant;
        k.unit = i.unit;
        k.aliq = i.aliqIcms;
        k.reducaoIcms = i.reducao;
        k.vrAgregado = i.vrAgregado;
        k.aliquotaForaEstado = i.aliqEstDestino;
        k.aliqIpi = i.aliqIpi;
        k.ipiTributado = common::notas::IpiTributado(i.cstIpi);
        k.aliqPis = i.aliqPis;
        k.aliqCofins = i.aliqCofins;
        k.subTributaria = i.st;
        k.cfop = Trim(i.cfop);
        g.ParamByName("G").SetAsInteger(i.codGrp);
        g.ParamByName("C").SetAsInteger(IntOuZero(i.cfop));
        g.Open();
        k.tipoGrp = g.FieldByName("TIPO_GRP").IsNull() ? std::string() : Trim(g.FieldByName("TIPO_GRP").AsString());
        // Only "S" highlights the ICMS; a CFOP that is NULL, blank or unknown counts as not
        // highlighting it.
        k.destacaIcms = !g.FieldByName("DESTACA").IsNull() && Trim(g.FieldByName("DESTACA").AsString()) == "S";
        semIcmsProprio.push_back(common::notas::SemIcmsProprioNaNota(
            g.FieldByName("USA_CSOSN").IsNull() ? std::string() : g.FieldByName("USA_CSOSN").AsString(), i.csosn));
        // Closed on every pass, before the next item's parameters are set and the query is opened
        // again.
        g.Close();
        calc.push_back(k);
    }
    // The goods of all items must be summed before the calculation, because CalculaItens receives
    // this total together with the freight, insurance and other expenses.
    Currency produtos;
    for (const auto& k : calc) produtos += common::notas::MercadoriaDoItem(k.quant, k.unit);
    common::notas::RateioNota rateio;
    rateio.frete = c.frete;
    rateio.totalProdutos = produtos;
    rateio.seguro = c.seguro;
    rateio.outrasDespesas = c.outras;
    // Each value in cents as computed, so the totals and the book add what is stored. The item's
    // own discount reaches the document (and the book) but none of its bases.
    std::vector<ValoresItem> valores = common::notas::CalculaItens(calc, rateio, RegraNotaFiscal());
    for (std::size_t k = 0; k < valores.size() && k < itens.size(); ++k) valores[k].desconto = Centavos(itens[k].desconto);
    // What the NF-e declares is what the items, the totals and the book carry (one rule with
    // the back office's book).
    for (std::size_t k = 0; k < valores.size() && k < semIcmsProprio.size(); ++k)
        if (semIcmsProprio[k]) common::notas::TiraIcmsProprio(valores[k]);

    try {
        // The lines are rewritten whole and numbered from 1 without gaps: of three lines with the
        // second removed, the third is stored as 2.
        q.SetSQL("DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = :CODIGO");
        q.ParamByName("CODIGO").SetAsInteger(codNf);
        q.ExecSQL();
        q.SetSQL("INSERT INTO ITENS_NOTA_FISCAL (ORDEM, COD_NF, COD_PRO, CST, QUANT, UNIT, ALIQ, COD_EMP, COD_GRP, "
                 "ALIQ_IPI, REDUCAO_ICMS, COD_CFO, SUB_TRIBUTARIA, VR_AGREGADO, ALIQUOTA_FORA_ESTADO, UNIDADE, "
                 "VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS, BASE_SUBTRIB, VALOR_SUBTRIB, VALOR_IPI, ISENTAS, OUTRAS, "
                 "FRETE, BC_PIS, VALOR_PIS, BC_COFINS, VALOR_COFINS, CLASSIFICACAO_FISCAL, ALIQ_PIS, ALIQ_COFINS, "
                 "CST_PIS, CST_COFINS, CSOSN, CST_IPI, DESCONTO) VALUES (:ORDEM, :NF, :PRO, :CST, :QUANT, :UNIT, "
                 ":ALIQ, :EMP, :GRP, :IPI, :RED, :CFO, :ST, :MVA, :FORA, :UN, :VT, :BC, :VICMS, :BST, :VST, :VIPI, "
                 ":ISE, :OUT, :FRETE, :BCPIS, :VPIS, :BCCOF, :VCOF, :CLAS, :APIS, :ACOF, :CSTPIS, :CSTCOF, :CSOSN, "
                 ":CSTIPI, :DESC)");
        for (std::size_t k = 0; k < itens.size(); ++k) {
            const auto& i = itens[k];
            const auto& v = valores[k];
            q.ParamByName("ORDEM").SetAsInteger(static_cast<int>(k + 1));
            q.ParamByName("NF").SetAsInteger(codNf);
            q.ParamByName("PRO").SetAsInteger(i.codPro);
            q.ParamByName("CST").SetAsString(i.cst);
            q.ParamByName("QUANT").SetAsCurrency(i.quant);
            q.ParamByName("UNIT").SetAsCurrency(i.unit);
            // The rate stored is the one the calculation returned, not the one typed, and Le
            // brings it back as the item's rate at the next opening.
            q.ParamByName("ALIQ").SetAsCurrency(v.aliq);
            q.ParamByName("EMP").SetAsInteger(codEmp_);
            q.ParamByName("GRP").SetAsInteger(i.codGrp);
            q.ParamByName("IPI").SetAsCurrency(i.aliqIpi);
            q.ParamByName("RED").SetAsCurrency(i.reducao);
            q.ParamByName("CFO").SetAsInteger(IntOuZero(i.cfop));
            q.ParamByName("ST").SetAsString(i.st ? "S" : "N");
            q.ParamByName("MVA").SetAsCurrency(i.vrAgregado);
            q.ParamByName("FORA").SetAsCurrency(i.aliqEstDestino);
            q.ParamByName("UN").SetAsString(i.unidade);
            q.ParamByName("VT").SetAsCurrency(v.valorTotal);
            q.ParamByName("BC").SetAsCurrency(v.baseCalculo);
            q.ParamByName("VICMS").SetAsCurrency(v.valorIcms);
            q.ParamByName("BST").SetAsCurrency(v.baseSubtrib);
            q.ParamByName("VST").SetAsCurrency(v.valorSubtrib);
            q.ParamByName("VIPI").SetAsCurrency(v.valorIpi);
            q.ParamByName("ISE").SetAsCurrency(v.isentas);
            q.ParamByName("OUT").SetAsCurrency(v.outras);
            q.ParamByName("FRETE").SetAsFloat(v.frete.ToDouble());
            q.ParamByName("BCPIS").SetAsCurrency(v.bcPis);
            q.ParamByName("VPIS").SetAsCurrency(v.valorPis);
            q.ParamByName("BCCOF").SetAsCurrency(v.bcCofins);
            q.ParamByName("VCOF").SetAsCurrency(v.valorCofins);
            TextoOuNulo(q.ParamByName("CLAS"), i.classificacaoFiscal);
            q.ParamByName("APIS").SetAsCurrency(i.aliqPis);
            q.ParamByName("ACOF").SetAsCurrency(i.aliqCofins);
            q.ParamByName("CSTPIS").SetAsString(i.cstPis);
            q.ParamByName("CSTCOF").SetAsString(i.cstCofins);
            q.ParamByName("CSOSN").SetAsString(i.csosn);
            q.ParamByName("CSTIPI").SetAsString(i.cstIpi);
            // Narrowed to single precision before it is stored, so the column can hold a value
            // slightly off the typed one. The header's discount does not pass through here and
            // stays exact.
            q.ParamByName("DESC").SetAsFloat(static_cast<double>(static_cast<float>(i.desconto.ToDouble())));
            q.ExecSQL();
        }
    } catch (const std::exception& e) {
        throw ErroNotaFiscal(std::string("Erro ao gravar o item: ") + e.what());
    }

    // Header totals.
    TotaisNotaFiscal t;
    Currency somaQtd;
    // The totals are sums of the values already rounded and stored per item, not a new calculation
    // on the sums, so header and lines agree to the cent.
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const auto& v = valores[k];
        t.totalProdutos += v.bruto;
        t.baseIcms += v.baseCalculo;
        t.valorIcms += v.valorIcms;
        t.baseSub += v.baseSubtrib;
        t.valorSub += v.valorSubtrib;
        t.ipi += v.valorIpi;
        t.pis += v.valorPis;
        t.cofins += v.valorCofins;
        somaQtd += itens[k].quant;
    }
    // Taken from TotalizaItens, the same source as the zero-value check at the start of the save.
    t.desconto = linhas.valorDesc;
    // IPI and substitution tax are charged on top; the item's own ICMS, PIS and COFINS are not
    // added. Products 100, IPI 5, discount 10 and freight 8, with the rest at zero, give 103.
    t.totalNota = t.totalProdutos + t.ipi + t.valorSub - t.desconto + c.frete + c.seguro + c.outras;
    const bool somaQuantidades =
        Trim(db::QueryString(tr, "SELECT SOMAR_QTD_ITENS_NF FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}})) ==
        "S";
    std::string quantidade = c.quantidade;
    // With the company's option on, the sum of the item quantities replaces the typed volumes,
    // without its fraction: 2.5 and 1.2 add up to 3.7 and give "3". A sum of zero keeps the typed
    // text.
    if (somaQuantidades && somaQtd > kZero) quantidade = somaQtd.Truncate(0).ToString('.');
    // An empty quantity is stored as one volume.
    int qtdVolumes = 1;
    if (!Trim(quantidade).empty()) {
        Currency x;
        std::string txt = Trim(quantidade);
        // The comma is turned into a point before the text is read, and the fraction is cut off,
        // not rounded: "2,7" becomes 2.
        for (auto& ch : txt)
            if (ch == ',') ch = '.';
        qtdVolumes = Currency::TryFromString(txt, x) ? static_cast<int>(x.Truncate(0).ToDouble()) : IntOuZero(txt);
    }
    t.quantidadeVolumes = std::to_string(qtdVolumes);
    // A coupon note is saved without the typed additional text, and after the commit the form's
    // own text is emptied to match.
    const std::string informacoes = c.tipo == kTipoVendasCupom ? std::string() : c.informacoes;
    try {
        q.SetSQL("UPDATE NOTA_FISCAL SET BASE_CALCULO_ICMS_NF = :BC, VALOR_ICMS_NF = :VICMS, BASE_SUBST_NF = :BST, "
                 "VALOR_SUBST_NF = :VST, VALOR_TOTAL_PROD_NF = :PROD, VALOR_FRETE_NF = :FRETE, VALOR_SEGURO_NF = :SEG, "
                 "OUTRAS_DESPESAS_NF = :OUTRAS, VALOR_IPI_NF = :IPI, VALOR_TOTAL_NF = :TOTAL, QUANTIDADE_NF = :QTD, "
                 "ESPECIE_NF = :ESPECIE, MARCA_NF = :MARCA, NUMERO_NF = :NUMERO, PESO_BRUTO_NF = :PB, "
                 "PESO_LIQUIDO_NF = :PL, INF_COMPL_NF = :INF, DESCONTO_NF = :DESC, VALOR_PIS = :PIS, "
                 "VALOR_COFINS = :COFINS, FRETE_CONTA_NF = :FC WHERE COD_NF = :COD");
        // The header receives the sums collected above; freight, insurance and other expenses go
        // in as typed.
        q.ParamByName("BC").SetAsCurrency(t.baseIcms);
        q.ParamByName("VICMS").SetAsCurrency(t.valorIcms);
        q.ParamByName("BST").SetAsCurrency(t.baseSub);
        q.ParamByName("VST").SetAsCurrency(t.valorSub);
        q.ParamByName("PROD").SetAsCurrency(t.totalProdutos);
        q.ParamByName("FRETE").SetAsCurrency(c.frete);
        q.ParamByName("SEG").SetAsCurrency(c.seguro);
        q.ParamByName("OUTRAS").SetAsCurrency(c.outras);
        q.ParamByName("IPI").SetAsCurrency(t.ipi);
        q.ParamByName("TOTAL").SetAsCurrency(t.totalNota);
        q.ParamByName("QTD").SetAsInteger(qtdVolumes);
        TextoOuNulo(q.ParamByName("ESPECIE"), c.especie);
        TextoOuNulo(q.ParamByName("MARCA"), c.marca);
        TextoOuNulo(q.ParamByName("NUMERO"), c.numeroVolumes);
        q.ParamByName("PB").SetAsCurrency(c.pesoBruto);
        q.ParamByName("PL").SetAsCurrency(c.pesoLiquido);
        if (informacoes.empty()) q.ParamByName("INF").Clear();
        else q.ParamByName("INF").SetAsString(informacoes);
        q.ParamByName("DESC").SetAsCurrency(t.desconto);
        q.ParamByName("PIS").SetAsCurrency(t.pis);
        q.ParamByName("COFINS").SetAsCurrency(t.cofins);
        q.ParamByName("FC").SetAsString(std::to_string(c.freteConta + 1));
        q.ParamByName("COD").SetAsInteger(codNf);
        q.ExecSQL();
    } catch (const std::exception&) {
        throw ErroNotaFiscal("Erro ao atualizar a nota fiscal");
    }

    // Fiscal book, rebuilt: the record found for this invoice goes first.
    const bool sintegra =
        Trim(db::QueryString(tr, "SELECT GERAR_SINTEGRA FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}})) == "S";
    // Without the company's option the book is left alone: nothing is deleted or written.
    if (sintegra) {
        const bool entrada = NotaDeEntrada(c.tipo);
        q.SetSQL(entrada ? "DELETE FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_NOTA_FISCAL = :COD"
                         : "DELETE FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :COD");
        q.ParamByName("COD").SetAsInteger(codNf);
        q.ExecSQL();
        // These stay empty when the party's record is not found, and the book is written all the
        // same.
        std::string doc, insc, uf;
        if (c.fornecedor) {
            auto r = db::QueryRow(tr, "SELECT CNPJ_FOR, INSC_FOR, EST_FOR FROM FORNECEDOR WHERE COD_FOR = :COD",
                                  {{"COD", c.codCliFor}});
            if (r) {
                doc = common::RetiraMascara(Str(*r, "CNPJ_FOR"));
                insc = common::RetiraMascara(Str(*r, "INSC_FOR"));
                uf = Str(*r, "EST_FOR");
            }
        } else {
            auto r = db::QueryRow(tr, "SELECT CNPJ_CLI, INSC_ESTADUAL, ESTRES_CLI FROM CLIENTE WHERE COD_CLI = :COD",
                                  {{"COD", c.codCliFor}});
            if (r) {
                doc = common::RetiraMascara(Str(*r, "CNPJ_CLI"));
                insc = Str(*r, "INSC_ESTADUAL");
                uf = Str(*r, "ESTRES_CLI");
            }
        }
        // The registration as the NF-e takes it (one rule with the back office's book).
        insc = common::notas::InscricaoDoLivro(insc);
        int codReg = 0;
        try {
            if (entrada) {
                // The two procedures share most parameter names, which are set once after the
                // branches; only what differs is set inside them. The procedure returns the new
                // record's code, and the book lines need it.
                q.SetSQL("SELECT CODREG FROM SP_INSERT_REG_ENTRADAS(:DATA, :CODFOR, :CNPJ, :MODELO, :SERIE, :NUM, 'P', "
                         ":VALOR, 'N', :EMP, NULL, :UF, :INSC, NULL, NULL, :CODNF)");
                q.ParamByName("CODFOR").SetAsInteger(c.codCliFor);
                q.ParamByName("CODNF").SetAsInteger(codNf);
                q.ParamByName("VALOR").SetAsCurrency(t.totalNota);
            } else {
                q.SetSQL("SELECT CODREG FROM SP_INSERT_REG_SAIDAS(:DATA, :CNPJ, :MODELO, :SERIE, :NUM, 'P', :VALOR, "
                         "'N', :EMP, :CODSAIDA, :UF, :INSC, :NUM, NULL)");
                q.ParamByName("CODSAIDA").SetAsInteger(codNf);
                // A coupon note enters the exits book with a value of zero, while the invoice
                // itself keeps its total.
                q.ParamByName("VALOR").SetAsCurrency(c.tipo == kTipoVendasCupom ? kZero : t.totalNota);
            }
            q.ParamByName("DATA").SetAsDate(c.emissao);
            q.ParamByName("CNPJ").SetAsString(Trim(doc));
            q.ParamByName("MODELO").SetAsString(Trim(c.modelo));
            TextoOuNulo(q.ParamByName("SERIE"), c.serie);
            // For a new invoice this is the number just given, as the form's header still has the
            // old one until the commit.
            q.ParamByName("NUM").SetAsInteger(numero);
            q.ParamByName("EMP").SetAsInteger(codEmp_);
            q.ParamByName("UF").SetAsString(Trim(uf));
            q.ParamByName("INSC").SetAsString(Trim(insc));
            q.Open();
            codReg = q.FieldByName("CODREG").AsInteger();
            q.Close();
        } catch (const std::exception&) {
            throw ErroNotaFiscal(entrada ? "Erro ao gravar na tabela registro_livro_entradas"
                                         : "Erro ao gravar na tabela registro_livro_saídas");
        }
        const std::string empresaUf =
            Trim(db::QueryString(tr, "SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp_}}));
        // The CFOP is chosen by comparing the company's state with the party's state read above;
        // other types pass an empty text.
        const std::string cfopCupom =
            c.tipo == kTipoVendasCupom
                ? Trim(db::QueryString(tr,
                                       empresaUf == Trim(uf) ? "SELECT CFOP_CUPOM_ESTADO FROM PARAMETROS WHERE COD_EMP = :E"
                                                             : "SELECT CFOP_CUPOM_FORA FROM PARAMETROS WHERE COD_EMP = :E",
                                       {{"E", codEmp_}}))
                : std::string();
        // An exit's lines add up to the invoice's total, as the back office's do.
        const auto livro = LinhasLivroNotaFiscal(c.tipo, calc, valores, cfopCupom);
        q.SetSQL(std::string("INSERT INTO ") +
                 (entrada ? "ITENS_REGISTRO_LIVRO_ENTRADAS" : "ITENS_REGISTRO_LIVRO_SAIDAS") +
                 " (CODIGO, ORDEM, CFOP, BASE_CALCULO, VALOR_ICMS, ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, "
                 "CODIGO_EMPRESA, VALOR_TOTAL, ICMS_RETIDO, BASE_CALCULO_RETIDO) VALUES (:COD, :ORDEM, :CFOP, :BC, "
                 ":ICMS, :ISE, :OUT, :ALIQ, :EMP, :VT, 0, 0)");
        for (const auto& l : livro) {
            q.ParamByName("COD").SetAsInteger(codReg);
            q.ParamByName("ORDEM").SetAsInteger(l.ordem);
            const int cfop = IntOuZero(l.cfop);
            // A CFOP that is missing or not a number is stored as NULL, not as 0.
            if (cfop > 0) q.ParamByName("CFOP").SetAsInteger(cfop);
            else q.ParamByName("CFOP").Clear();
            q.ParamByName("BC").SetAsCurrency(l.baseCalculo);
            q.ParamByName("ICMS").SetAsCurrency(l.valorIcms);
            q.ParamByName("ISE").SetAsCurrency(l.isentas);
            q.ParamByName("OUT").SetAsCurrency(l.outras);
            q.ParamByName("ALIQ").SetAsCurrency(l.aliquota);
            q.ParamByName("EMP").SetAsInteger(codEmp_);
            q.ParamByName("VT").SetAsCurrency(l.valorTotal);
            q.ExecSQL();
        }
    }
    scope.Commit();
    // The form changes only after the commit. Had it received the code earlier, a failed save of a
    // new invoice would make the next try update a row that does not exist.
    c.codNf = codNf;
    c.numero = numero;
    c.informacoes = informacoes;
    NotaFiscalGravada g2;
    g2.codNf = codNf;
    g2.numero = numero;
    g2.totais = t;
    return g2;
}

// Deletes an unsent invoice with everything that hangs on it, in one transaction. A sent note or
// one with a received instalment is refused, and a code of zero or less does nothing once the
// permission is checked.
void NotaFiscalService::Exclui(int codNf) {
    ExigeAcesso("E");
    if (codNf <= 0) return;
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    if (!ChaveDe(tr, codNf).empty()) throw ErroNotaFiscal("NF-e ja foi enviada não pode ser excluida!");
    // What the customer already paid keeps its note, as the back office's delete does.
    if (db::QueryInt(tr,
                     "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL AND COD_EMP = :EMP AND "
                     "(NUMDOCUMENTO_CTR = :DOC OR COD_NF = :COD)",
                     {{"EMP", codEmp_}, {"DOC", DocumentoReceber(codNf)}, {"COD", codNf}}) > 0)
        throw ErroNotaFiscal("Erro ao Excluir a Nota Fiscal\nA nota tem parcelas já recebidas.");
    try {
        db::Query q(db_, tr);
        // Runs one statement that needs only the invoice's code; each text passed to it must
        // contain :COD.
        auto roda = [&](const char* sql) {
            q.SetSQL(sql);
            q.ParamByName("COD").SetAsInteger(codNf);
            q.ExecSQL();
        };
        roda("DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = :COD");
        // The coupons it took may go into another note again.
        roda("UPDATE VENDAS SET IMPORTADO_NFE = 'N' WHERE COD_VEN IN (SELECT COD_VEN FROM NOTA_FISCAL_CF WHERE COD_NF = :COD)");
        // Must come after the VENDAS update above, whose subselect finds the sales through these
        // rows. In the other order no sale would be released.
        roda("DELETE FROM NOTA_FISCAL_CF WHERE COD_NF = :COD");
        roda("DELETE FROM NOTA_FISCAL_REF WHERE COD_NF = :COD");
        roda("DELETE FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :COD");
        roda("DELETE FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :COD");
        roda("DELETE FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_NOTA_FISCAL = :COD");
        // Receivables are found by document number and company, two parameters, so this one does
        // not go through `roda`.
        q.SetSQL("DELETE FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :DOC AND COD_EMP = :EMP");
        q.ParamByName("DOC").SetAsString(DocumentoReceber(codNf));
        q.ParamByName("EMP").SetAsInteger(codEmp_);
        q.ExecSQL();
        // The header goes last, after the rows that carry its code.
        roda("DELETE FROM NOTA_FISCAL WHERE COD_NF = :COD");
    } catch (const std::exception&) {
        throw ErroNotaFiscal("Erro ao Excluir a Nota Fiscal");
    }
    scope.Commit();
}

// Removes a stored key at once, in its own transaction, without waiting for the invoice to be
// saved. Grava stores keys as digits only, so `chave` must be given that way; a key that is not
// found is no error.
void NotaFiscalService::ExcluiReferencia(int codNf, const std::string& chave) {
    ExigeAcesso("I");
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    ExigeNaoEnviada(tr, codNf);
    db::Query q(db_, tr);
    q.SetSQL("DELETE FROM NOTA_FISCAL_REF WHERE COD_NF = :COD_NF AND COD_EMP = :COD_EMP AND CHAVE = :CHAVE");
    q.ParamByName("COD_NF").SetAsInteger(codNf);
    q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
    q.ParamByName("CHAVE").SetAsString(Trim(chave));
    q.ExecSQL();
    scope.Commit();
}

// The same for a coupon. The condition on CHAVE keeps key rows out of reach, as they too have
// values in ECF and COO.
void NotaFiscalService::ExcluiReferencia(int codNf, const CupomReferenciado& cupom) {
    ExigeAcesso("I");
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    ExigeNaoEnviada(tr, codNf);
    db::Query q(db_, tr);
    q.SetSQL("DELETE FROM NOTA_FISCAL_REF WHERE COD_NF = :COD_NF AND COD_EMP = :COD_EMP AND ECF = :ECF AND COO = :COO "
             "AND (CHAVE IS NULL OR CHAVE = '')");
    q.ParamByName("COD_NF").SetAsInteger(codNf);
    q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
    // Grava writes the ECF as plain text without leading zeros, so it is compared in that form: 12
    // looks for "12".
    q.ParamByName("ECF").SetAsString(std::to_string(cupom.ecf));
    q.ParamByName("COO").SetAsInteger(cupom.coo);
    q.ExecSQL();
    scope.Commit();
}

// The instalments in number order; an invoice without them gives an empty list. The receivables
// are not consulted.
std::vector<ParcelaNotaFiscal> NotaFiscalService::Faturas(int codNf) {
    std::vector<ParcelaNotaFiscal> saida;
    db::Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    db::Query q(db_, tr);
    q.SetSQL("SELECT PARCELA, VENCIMENTO, VALOR FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :C ORDER BY PARCELA");
    q.ParamByName("C").SetAsInteger(codNf);
    q.Open();
    for (; !q.Eof(); q.Next())
        saida.push_back({q.FieldByName("PARCELA").AsInteger(), q.FieldByName("VENCIMENTO").AsDateTime(),
                         q.FieldByName("VALOR").AsCurrency()});
    return saida;
}

// The item with the highest ORDEM among those with a registered CFOP decides for the whole
// invoice. The methods that create, change or delete instalments return false when this is true.
bool NotaFiscalService::RegistradoEcf(int codNf) {
    return Trim(db::QueryString(db_,
                                "SELECT C.REGISTRADO_ECF FROM ITENS_NOTA_FISCAL I JOIN CFOP C ON C.COD_CFO = I.COD_CFO "
                                "WHERE I.COD_NF = :N ORDER BY I.ORDEM DESC ROWS 1",
                                {{"N", codNf}})) == "S";
}

// True when the payment plan asks for instalments and none is stored: a plan of 3 with 0 stored
// gives true, with 1 stored false. It does not compare the two numbers, so a partly deleted set
// does not count as missing.
bool NotaFiscalService::FaltamParcelas(int codNf) {
    auto r = db::QueryRow(db_,
                          "SELECT N.TIPO_NOTA_FISCAL, T.QTDPARCELAS_TPV, (SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS F "
                          "WHERE F.COD_NF = N.COD_NF) AS PARCELAS FROM NOTA_FISCAL N LEFT JOIN TIPO_VENDA T ON "
                          "T.COD_TPV = N.COD_TPV WHERE N.COD_NF = :N",
                          {{"N", codNf}});
    if (!r) return false;
    const int tipo = IntOuZero(Str(*r, "TIPO_NOTA_FISCAL"));
    if (tipo >= 5 || tipo == 3) return false;  // an entry or a return declares no payment plan
    if (IntOuZero(Str(*r, "QTDPARCELAS_TPV")) <= 0 || IntOuZero(Str(*r, "PARCELAS")) > 0) return false;
    // Asked last, as it costs a further query and matters only when the other conditions hold.
    return !RegistradoEcf(codNf);
}

// Works in the caller's transaction and does not commit, so GeraFaturas can delete and write anew
// as one step. It makes no check of payments: a receivable already marked as paid is deleted too.
void NotaFiscalService::ApagaFaturas(db::Transaction& tr, int codNf) {
    db::Query q(db_, tr);
    q.SetSQL("DELETE FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :CODNF");
    q.ParamByName("CODNF").SetAsInteger(codNf);
    q.ExecSQL();
    q.SetSQL("DELETE FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :CODNF AND COD_EMP = :EMP");
    q.ParamByName("CODNF").SetAsString(DocumentoReceber(codNf));
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.ExecSQL();
}

// Builds the instalments from the stored invoice, not from the form, so the invoice must be saved
// first. False means nothing was written: no valid code, a last CFOP registered by the ECF, or no
// such invoice.
bool NotaFiscalService::GeraFaturas(int codNf, const ConfigFaturaNota& cfg) {
    if (codNf <= 0 || RegistradoEcf(codNf)) return false;
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    auto nf = db::QueryRow(tr,
                           "SELECT VALOR_TOTAL_NF, VALOR_FRETE_NF, DATA_EMISSAO_NF, TIPO_NOTA_FISCAL, COD_CLI, COD_FOR, "
                           "COD_TPV FROM NOTA_FISCAL WHERE COD_NF = :C",
                           {{"C", codNf}});
    if (!nf) return false;
    auto par = db::QueryRow(tr,
                            "SELECT CODIGO_COBRANCA, INCLUIR_FRETE_PRIMEIRA_PARCELA FROM PARAMETROS WHERE COD_EMP = :E",
                            {{"E", codEmp_}});
    const int codCob = par && !(*par)["CODIGO_COBRANCA"].IsNull() ? (*par)["CODIGO_COBRANCA"].AsInteger() : 0;
    const bool freteNaPrimeira = par && Str(*par, "INCLUIR_FRETE_PRIMEIRA_PARCELA") == "S";
    const Currency total = Cur(*nf, "VALOR_TOTAL_NF");
    // The freight is handed over apart from the total only when the company wants it in the first
    // instalment; otherwise DivideParcelas gets zero.
    const Currency frete = freteNaPrimeira ? Cur(*nf, "VALOR_FRETE_NF") : Currency();
    const auto emissao = (*nf)["DATA_EMISSAO_NF"].AsDateTime();
    const int tipo = IntOuZero(Str(*nf, "TIPO_NOTA_FISCAL"));
    // The supplier's code takes the place of the customer's when the invoice has no customer.
    const int codCli = !(*nf)["COD_CLI"].IsNull() ? (*nf)["COD_CLI"].AsInteger() : IntOuZero(Str(*nf, "COD_FOR"));
    common::notas::PlanoPagamento plano;
    int classificacao = 0;
    auto tpv = db::QueryRow(tr, "SELECT * FROM TIPO_VENDA WHERE COD_TPV = :CODTPV",
                            {{"CODTPV", IntOuZero(Str(*nf, "COD_TPV"))}});
    // Without a sale type row the plan keeps its constructed values and the classification stays
    // 0.
    if (tpv) {
        plano.parcelas = IntOuZero(Str(*tpv, "QTDPARCELAS_TPV"));
        plano.diasPrimeira = IntOuZero(Str(*tpv, "DIASPRIPARC_TPV"));
        plano.diasEntre = IntOuZero(Str(*tpv, "DIASENTREPARC_TPV"));
        plano.possuiEntrada = Str(*tpv, "POSSUI_ENTRADA") == "S";
        plano.percEntrada = Cur(*tpv, "PERC_ENTRADA");
        classificacao = IntOuZero(Str(*tpv, "CODIGO_CLASSIFICACAO"));
    }
    const std::string doc = DocumentoReceber(codNf);
    // The old instalments go first, so generating twice leaves no duplicates. It is the same
    // transaction as the inserts, so a failure leaves the old ones in place.
    ApagaFaturas(tr, codNf);
    const auto parcelas = common::notas::DivideParcelas(total, frete, plano, emissao);
    db::Query f(db_, tr);
    f.SetSQL("INSERT INTO FATURAS_NOTAS_FISCAIS (COD_NF, PARCELA, VALOR, VENCIMENTO) VALUES (:NF, :P, :V, :D)");
    db::Query r(db_, tr);
    r.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR, "
             "VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, DESCONTO_CONCEDIDO_CTR, DESCONTO_CTR, ACRESCIMO_CTR, "
             "ACRESCIMO_RECEBIDO_CTR, CAIXA_EMISSAO_CTR, COD_CAI, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, "
             "NUMDOCUMENTO_CTR, COD_NF) VALUES (GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, :EMP, :DATA, NULL, :CLI, :VENC, "
             ":VALOR, :PAGTO, :PAGO, :COB, 0, 0, 0, 0, :CAIXA, :CAI, :PARC, 0, :CLAS, :DOC, :NF)");
    // Receivables arise only for notes that are not entries, and only with `contasNota` on. The
    // invoice's own instalments are written in every case.
    const bool receber = !NotaDeEntrada(tipo) && cfg.contasNota;
    for (const auto& p : parcelas) {
        f.ParamByName("NF").SetAsInteger(codNf);
        f.ParamByName("P").SetAsInteger(p.numero);
        f.ParamByName("V").SetAsCurrency(p.valor);
        f.ParamByName("D").SetAsDate(p.vencimento);
        f.ExecSQL();
        if (!receber) continue;
        r.ParamByName("EMP").SetAsInteger(codEmp_);
        r.ParamByName("DATA").SetAsDate(emissao);
        r.ParamByName("CLI").SetAsInteger(codCli);
        r.ParamByName("VENC").SetAsDate(p.vencimento);
        r.ParamByName("VALOR").SetAsCurrency(p.valor);
        // A down payment is recorded as received in full on the issue date, at the configured cash
        // desk; the others stay open with a NULL payment date. That date is what Exclui looks at,
        // so an invoice with a down payment among its receivables cannot be deleted while that row
        // exists.
        if (p.entrada) {
            r.ParamByName("PAGTO").SetAsDate(emissao);
            r.ParamByName("PAGO").SetAsCurrency(p.valor);
            r.ParamByName("CAI").SetAsInteger(cfg.caixa);
        } else {
            r.ParamByName("PAGTO").Clear();
            r.ParamByName("PAGO").SetAsCurrency(kZero);
            r.ParamByName("CAI").Clear();
        }
        r.ParamByName("COB").SetAsInteger(codCob);
        r.ParamByName("CAIXA").SetAsInteger(cfg.caixa);
        r.ParamByName("PARC").SetAsInteger(p.numero);
        r.ParamByName("CLAS").SetAsInteger(classificacao);
        r.ParamByName("DOC").SetAsString(doc);
        r.ParamByName("NF").SetAsInteger(codNf);
        r.ExecSQL();
    }
    scope.Commit();
    return true;
}

// Removes one instalment and its receivable together. The others keep their numbers and values,
// and the result is true even when no such instalment was stored.
bool NotaFiscalService::ExcluiParcela(int codNf, int parcela) {
    if (codNf <= 0 || RegistradoEcf(codNf)) return false;
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    db::Query q(db_, tr);
    q.SetSQL("DELETE FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :CODNF AND PARCELA = :PARC");
    q.ParamByName("CODNF").SetAsInteger(codNf);
    q.ParamByName("PARC").SetAsInteger(parcela);
    q.ExecSQL();
    // A receivable carries the invoice as the text of DocumentoReceber, not as the bare code, so
    // it must be built the same way here as in GeraFaturas.
    q.SetSQL("DELETE FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :CODNF AND PARCELA_CTR = :PARC AND COD_EMP = :EMP");
    q.ParamByName("CODNF").SetAsString(DocumentoReceber(codNf));
    q.ParamByName("PARC").SetAsInteger(parcela);
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.ExecSQL();
    scope.Commit();
    return true;
}

// Deletes all instalments and their receivables. True means the delete was allowed and committed,
// not that there were rows.
bool NotaFiscalService::ExcluiFaturas(int codNf) {
    if (codNf <= 0 || RegistradoEcf(codNf)) return false;
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    ApagaFaturas(tr, codNf);
    scope.Commit();
    return true;
}

// Sets the value and due date of one instalment, alike in both tables. The other instalments are
// not adjusted, so keeping their sum equal to the invoice's total is up to the caller.
bool NotaFiscalService::AlteraParcela(int codNf, int parcela, platform::sys::TDateTime vencimento, Currency valor) {
    if (codNf <= 0 || RegistradoEcf(codNf)) return false;
    db::Transaction tr(db_);
    db::TransactionScope scope(tr);
    db::Query q(db_, tr);
    q.SetSQL("UPDATE FATURAS_NOTAS_FISCAIS SET VALOR = :V, VENCIMENTO = :D WHERE COD_NF = :NF AND PARCELA = :P");
    q.ParamByName("V").SetAsCurrency(valor);
    q.ParamByName("D").SetAsDate(vencimento);
    q.ParamByName("NF").SetAsInteger(codNf);
    q.ParamByName("P").SetAsInteger(parcela);
    q.ExecSQL();
    // For an entry, or with receivables switched off, there is no row to match and this statement
    // changes nothing.
    q.SetSQL("UPDATE CONTAS_RECEBER SET VALOR_CTR = :V, VENCTO_CTR = :D WHERE NUMDOCUMENTO_CTR = :DOC "
             "AND PARCELA_CTR = :P AND COD_EMP = :EMP");
    q.ParamByName("V").SetAsCurrency(valor);
    q.ParamByName("D").SetAsDate(vencimento);
    q.ParamByName("DOC").SetAsString(DocumentoReceber(codNf));
    q.ParamByName("P").SetAsInteger(parcela);
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.ExecSQL();
    scope.Commit();
    return true;
}

}  // namespace nfeprogram
