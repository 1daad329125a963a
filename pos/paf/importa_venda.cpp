/*
 * Turns a text file with one sale into a stored budget and, when that budget opens as a sale,
 * hands its payments to the sale in progress. LeArquivoVenda parses the lettered records into a
 * TVendaImportada without touching the database. Importa then checks customer, tax groups and
 * products, stores the budget through InsereOrcamento, calls ImprimeOrcamento and only afterwards
 * fills the members that PassaParaVenda copies into the shared EstadoVenda. The lookups and the
 * budget commit in separate transactions, one after the other. Failed checks and exceptions end in
 * a warning and a result of 0, and the file is deleted only once the budget is committed.
 */
#include "pos/paf/importa_venda.h"
#include "pos/paf/dav.h"
#include "pos/paf/leitura.h"
#include "pos/sale/venda.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pos::paf {

using namespace leitura;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> LeLinhas(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo);
    std::vector<std::string> l;
    for (std::string s; std::getline(in, s);) {
        // Binary mode keeps the CR of a CRLF ending. Left in place, it would be the one character
        // CamposRegistro cuts from the end, and the record's real closing character would stay in
        // the last field.
        if (!s.empty() && s.back() == '\r') s.pop_back();
        l.push_back(s);
    }
    return l;
}

// The record letter sits between two quotes at the very start of the line: "C";... gives C. Blank
// or differently shaped lines give 0, which matches no record and so is skipped by the parsers.
char Letra(const std::string& linha) {
    if (linha.size() < 3 || linha[0] != '"' || linha[2] != '"') return 0;
    return linha[1];
}

// Bounds check for the fields of a record; registro only serves the message. The reference points
// into c and lives no longer than it. Callers pass the highest index they need first, after which
// the lower ones can be read directly.
const std::string& Campo(const std::vector<std::string>& c, std::size_t i, char registro) {
    if (i >= c.size())
        throw std::runtime_error(std::string("Registro ") + registro + " com campos a menos: falta o campo " +
                                 std::to_string(i));
    return c[i];
}

// Blank text is not an error here: it gives vazio, zero unless the caller says otherwise.
Currency Numero(const std::string& t, Currency vazio = Currency()) {
    const std::string s = util::Trim(t);
    if (s.empty()) return vazio;
    return Currency::FromString(s);
}

int Inteiro(const std::string& t, int vazio) {
    const std::string s = util::Trim(t);
    if (s.empty()) return vazio;
    // Digits only, so a sign or a decimal mark is refused. The limit of nine digits keeps the
    // largest value, 999999999, within a 32-bit int, so stoi cannot overflow.
    if (s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("'" + s + "' não é um número válido");
    return std::stoi(s);
}

}  // namespace

std::vector<std::string> CamposRegistro(const std::string& linha) {
    // Skips the four characters of the letter prefix, as in "R"; and drops the last character of
    // the line. A line of five characters or fewer has no data left.
    std::string dados = linha.size() > 5 ? linha.substr(4, linha.size() - 5) : std::string();
    std::string limpo;
    for (char c : dados)
        if (c != '"' && c != '.') limpo += c;
    return util::SplitString(limpo, ";");
}

// Finds a known word anywhere in the text, ignoring case, and returns its name and two-letter
// type. The table order decides when two words match: "Cheque a prazo" gives CHEQUE and CH, not
// PRAZO. A text with none of the words repeats the form of the record before it.
std::pair<std::string, std::string> FormaDaPalavra(const std::string& palavra,
                                                   const std::pair<std::string, std::string>& anterior) {
    const std::string p = util::UpperCase(palavra);
    for (const auto& [nome, tipo] : {std::pair<const char*, const char*>{"CARTAO", "CA"},
                                     {"CHEQUE", "CH"},
                                     {"PRAZO", "PR"},
                                     {"DINHEIRO", "DN"},
                                     {"TICKET", "TI"}})
        if (p.find(nome) != std::string::npos) return {nome, tipo};
    return anterior;
}

// Works in two passes, first the sale, customer and products, then the payments and instalments.
// Only the first V and the first C record count, while P, R and H records add up in file order.
// Other letters are ignored, and a record with too few fields raises.
TVendaImportada LeArquivoVenda(const std::vector<std::string>& linhas) {
    TVendaImportada v;
    bool temV = false;
    for (const std::string& l : linhas) {
        const char r = Letra(l);
        if (r == 'V' && !temV) {
            temV = true;
            const auto c = CamposRegistro(l);
            // Proves that fields 0 to 7 exist, so the direct indexing below stays in range; the
            // other records do the same with their own highest index.
            Campo(c, 7, 'V');
            v.Auxiliar = util::Trim(c[4]);
            // A blank seller becomes 1, while blank codes elsewhere in the file become 0.
            v.CodVendedor = Inteiro(c[5], 1);
            v.Desconto = Numero(c[6]);
            v.SegundoValor = Numero(c[7]);
        } else if (r == 'C' && !v.TemCliente) {
            const auto c = CamposRegistro(l);
            Campo(c, 12, 'C');
            v.TemCliente = true;
            v.CodCliente = Inteiro(c[0], 0);
            v.NomeCliente = c[1];
        } else if (r == 'P') {
            const auto c = CamposRegistro(l);
            Campo(c, 19, 'P');
            TProdutoImportado p;
            p.Codigo = Inteiro(c[0], 0);
            p.Unidade = util::Trim(c[3]);
            p.Valor = Numero(c[4]);
            p.Desconto = Numero(c[5]);
            p.Quantidade = Numero(c[6]);
            p.Aliquota = util::Trim(c[7]);
            v.Produtos.push_back(p);
        }
    }
    // A line discount takes the place of the sale-level amounts.
    for (const TProdutoImportado& p : v.Produtos)
        if (p.Desconto > Currency()) v.Desconto = v.SegundoValor = Currency();
    // Carries the last payment form from one R record to the next. It starts as two empty texts,
    // which is what an unknown word in the first R record gets.
    std::pair<std::string, std::string> anterior;
    for (const std::string& l : linhas) {
        const char r = Letra(l);
        if (r == 'R') {
            const auto c = CamposRegistro(l);
            Campo(c, 4, 'R');
            TFormaImportada f;
            f.Palavra = c[1];
            anterior = FormaDaPalavra(c[1], anterior);
            f.Forma = anterior.first;
            f.Tipo = anterior.second;
            f.Valor = Numero(c[2]);
            f.TipoVenda = Inteiro(c[4], 0);
            v.Formas.push_back(f);
        } else if (r == 'H') {
            const auto c = CamposRegistro(l);
            Campo(c, 4, 'H');
            TParcelaImportada p;
            p.Parcela = Inteiro(c[0], 0);
            p.Tipo = c[1];
            p.Valor = Numero(c[2]);
            p.Vencimento = sys::StrToDate(util::Trim(c[3]));
            p.Num = c[4];
            v.Parcelas.push_back(p);
        }
    }
    // Checked after all the lines because the C record may stand anywhere in the file.
    if (!v.TemCliente) throw std::runtime_error("Arquivo sem o registro do cliente");
    return v;
}

TImportaVenda::TImportaVenda(ContextoJanelas& dm) : dm_(dm) {}

void TImportaVenda::Aviso(const std::string& texto, const std::string& titulo, const std::string& tipo) {
    // Without a handler the message is dropped and the caller goes on to its own return.
    if (dm_.Aviso) dm_.Aviso(texto, titulo, tipo);
}

std::vector<std::string> TImportaVenda::ListaArquivos(const std::string& pasta) {
    std::vector<std::string> nomes, lista;
    std::error_code erro;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(pasta, erro)) {
        if (!e.is_regular_file()) continue;
        const std::string n = e.path().filename().string();
        if (n.size() > 4 && util::LowerCase(n.substr(n.size() - 4)) == ".txt") nomes.push_back(n);
    }
    // Directory order is unspecified, so the names are sorted to keep the list stable.
    std::sort(nomes.begin(), nomes.end());
    for (const std::string& n : nomes) {
        std::string cliente;
        Currency total;
        try {
            for (const std::string& l : LeLinhas(sys::IncludeTrailingPathDelimiter(pasta) + n)) {
                const char r = Letra(l);
                const auto c = CamposRegistro(l);
                if (r == 'C' && c.size() > 1) cliente = c[1];
                // The total shown is the sum of the R records, not of the products. If a later
                // line raises, the customer and the sum read so far are still shown.
                if (r == 'R' && c.size() > 2) total += Numero(c[2]);
            }
        } catch (const std::exception&) {
            // A file that cannot be read is still listed; importing it tells why.
        }
        lista.push_back(n + " ( " + cliente + "  " + sys::FormatCurr("R$ ,0.00", total) + " )");
    }
    return lista;
}

// Returns the lowest group code that fits, or 0 when there is none; a blank rate raises. FF, NN
// and II are looked up by group type (ST, OUT, ISE), and other text is converted to a number and
// compared with the group's rate.
int TImportaVenda::BuscaIcms(const std::string& codigo) {
    const std::string c = util::Trim(codigo);
    if (c.empty()) throw std::runtime_error("Arquivo com Aliquota inválida!");
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    if (c == "FF" || c == "NN" || c == "II") {
        q.SetSQL("SELECT FIRST 1 COD_GRP FROM GRUPO_ICMS WHERE TRIM(TIPO_GRP) = :TIPO ORDER BY COD_GRP");
        q.ParamByName("TIPO").SetAsString(c == "FF" ? "ST" : c == "NN" ? "OUT" : "ISE");
    } else {
        q.SetSQL("SELECT FIRST 1 COD_GRP FROM GRUPO_ICMS WHERE ALIQUOTA_GRP = :ALIQ ORDER BY COD_GRP");
        q.ParamByName("ALIQ").SetAsCurrency(Currency::FromString(c));
    }
    q.Open();
    const int grp = q.Eof() ? 0 : q.FieldByName("COD_GRP").AsInteger();
    q.Close();
    scope.Commit();
    return grp;
}

// Finds the unit by its exact description or adds it under the next free code: with 7 as the
// highest code the new unit gets 8, and in an empty table 1. Search and insert share one
// transaction.
int TImportaVenda::BuscaUnidade(const std::string& unidade) {
    const std::string u = util::Trim(unidade);
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    q.SetSQL("SELECT CODIGO FROM UNIDADE_MEDIDA WHERE DESCRICAO = :D");
    q.ParamByName("D").SetAsString(u);
    q.Open();
    int cod = q.Eof() ? 0 : q.FieldByName("CODIGO").AsInteger();
    q.Close();
    if (cod == 0) {
        q.SetSQL("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM UNIDADE_MEDIDA");
        q.Open();
        cod = q.Fields(0).AsInteger();
        q.Close();
        q.SetSQL("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (:C, :D)");
        q.ParamByName("C").SetAsInteger(cod);
        q.ParamByName("D").SetAsString(u);
        q.ExecSQL();
    }
    scope.Commit();
    return cod;
}

std::pair<int, long long> TImportaVenda::InsereOrcamento(const TVendaImportada& v) {
    if (!dm_.Conectado()) {
        Aviso("Servidor não está acessível!\rDAV não disponível", "Servidor Inativo", "ERRO");
        // The pair is 0 and 0, and Importa takes the zero code as the sign to stop with the file
        // still in place.
        return {};
    }
    // Header and items in one unit of work: a budget is never left without its lines.
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    // Called inside the open scope and with the same query, so the header is committed together
    // with the lines below. The sale type comes from the first payment, or is 0 without payments.
    const auto [codigo, sequencia] = paf::InsereOrcamento(
        dm_, q, sys::Date(), v.CodCliente, v.Formas.empty() ? 0 : v.Formas.front().TipoVenda, v.CodVendedor);
    if (!v.Auxiliar.empty()) {
        q.SetSQL("UPDATE ORCAMENTO SET AUXILIAR = :A WHERE CODIGO = :C");
        // At most 30 characters are stored; the rest is cut.
        q.ParamByName("A").SetAsString(util::Copy(v.Auxiliar, 1, 30));
        q.ParamByName("C").SetAsInteger(codigo);
        q.ExecSQL();
    }
    q.SetSQL("INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
             "CANCELADO, DATA_INCLUSAO) VALUES (:CODIGO, :ORDEM, :COD_PRO, :DESCONTO, :COD_EMP, :QUANT, :VALOR, 'N', 0, "
             ":DATA)");
    int ordem = 0;
    for (const TProdutoImportado& p : v.Produtos) {
        // The statement is set once and only its parameters change per product. Lines are numbered
        // from 1 in file order.
        Liga(q, {
                 {"CODIGO", codigo}, {"ORDEM", ++ordem}, {"COD_PRO", p.Codigo}, {"DESCONTO", p.Desconto},
                 {"COD_EMP", dm_.sessao.CodEmp}, {"QUANT", p.Quantidade}, {"VALOR", p.Valor}});
        q.ParamByName("DATA").SetAsDate(sys::Date());
        q.ExecSQL();
    }
    scope.Commit();
    return {codigo, sequencia};
}

// New lists replace those the sale held, so forms of an earlier import do not mix with these.
// Without comParcelas the sale's ListaParcelas is left as it was.
void TImportaVenda::PassaParaVenda(bool comParcelas) const {
    EstadoVenda& venda = Venda();
    venda.CodFormaPagamento = CodFormaPagamento;
    venda.DescontoImportado = DescontoImportado;
    venda.ListaFormas = std::make_unique<TListaFormas>();
    for (const TFormaImportada& f : ListaFormas)
        venda.ListaFormas->Add(std::make_unique<TFormasC>(TFormasC{f.Forma, f.Valor, f.Tipo}));
    if (!comParcelas) return;
    venda.ListaParcelas = std::make_unique<TListaParcelas>();
    for (const TParcelaImportada& p : ListaParcelas)
        venda.ListaParcelas->Add(std::make_unique<TParcelas>(
            TParcelas{p.Parcela, p.Tipo, p.Valor, p.Vencimento, p.DataPagamento, p.ValorPago, p.Num}));
}

int TImportaVenda::Importa(const std::string& arquivo, bool comParcelas) {
    // Reset before anything can fail, so an import that stops early does not leave the discount of
    // the one before.
    DescontoImportado = Currency();
    if (!sys::FileExists(arquivo)) return 0;
    try {
        const TVendaImportada v = LeArquivoVenda(LeLinhas(arquivo));
        // The customer.
        {
            TransactionScope scope(dm_.IBTransaction());
            Query q(dm_.IBDatabaseServer());
            q.SetSQL("SELECT FIRST 1 COD_CLI FROM CLIENTE WHERE COD_CLI = :C");
            q.ParamByName("C").SetAsInteger(v.CodCliente);
            q.Open();
            const bool existe = !q.Eof();
            q.Close();
            // The lookup is committed before the outcome is judged, so no transaction is open
            // during the warning or when the next step starts its own.
            scope.Commit();
            if (!existe) {
                Aviso(" Cliente não encontrado:" + std::to_string(v.CodCliente));
                return 0;
            }
        }
        // Each product: its tax group and unit, and that it exists.
        for (const TProdutoImportado& p : v.Produtos) {
            const int grp = BuscaIcms(p.Aliquota);
            // Called for its effect of adding a missing unit; the code it returns is not used. A
            // unit added here stays even if a later check stops the import.
            BuscaUnidade(p.Unidade);
            if (grp == 0) {
                Aviso("   ICMS Não Encontrado :" + p.Aliquota);
                return 0;
            }
            bool existe = false;
            try {
                TransactionScope scope(dm_.IBTransaction());
                Query q(dm_.IBDatabaseServer());
                q.SetSQL("SELECT FIRST 1 COD_PRO FROM PRODUTO WHERE COD_PRO = :C");
                q.ParamByName("C").SetAsInteger(p.Codigo);
                q.Open();
                existe = !q.Eof();
                q.Close();
                scope.Commit();
            } catch (const std::exception& e) {
                Aviso("  Erro inserindo Produto COD: " + std::to_string(p.Codigo) + " M:" + e.what());
                return 0;
            }
            if (!existe) {
                Aviso(" Produto não encontrado:" + std::to_string(p.Codigo));
                return 0;
            }
        }
        // The first payment decides: the exact text Dinheiro asks for DN, and anything else,
        // including a file without R records, asks for PR.
        const bool dinheiro = !v.Formas.empty() && v.Formas.front().Palavra == "Dinheiro";
        // Looked up before the budget is written, so an exception here leaves no budget behind.
        const int forma = dm_.BuscaFormaPagamento(dinheiro ? "DN" : "PR");
        const auto [codigo, sequencia] = InsereOrcamento(v);
        if (codigo == 0) return 0;
        // With no ImprimeOrcamento set, this counts as not opened: the budget is stored, but the
        // sale receives nothing.
        const bool vendaAberta = ImprimeOrcamento && ImprimeOrcamento(sequencia);
        CodFormaPagamento = forma;
        DescontoImportado = v.Desconto;
        ListaFormas = v.Formas;
        if (comParcelas) ListaParcelas.clear();
        for (const TFormaImportada& f : v.Formas) {
            // A cheque payment has no H record of its own making here, so it becomes instalment 1
            // with today's dates and its amount in both value fields: a cheque of 80 is entered as
            // 80 due and 80 paid.
            if (comParcelas && f.Tipo == "CH")
                ListaParcelas.push_back({1, "CH", f.Valor, sys::Date(), sys::Date(), f.Valor, "N/A"});
        }
        if (comParcelas)
            for (TParcelaImportada p : v.Parcelas) {
                // Instalments read from the file start with nothing paid, unlike the cheque
                // entries above.
                p.ValorPago = Currency();
                ListaParcelas.push_back(p);
            }
        // A budget the sale screen could not open stays for Ctrl+O; the sale has nothing of it.
        if (vendaAberta) PassaParaVenda(comParcelas);
        // A failed delete only warns; the budget is already committed, so its code is still
        // returned.
        if (!sys::DeleteFile(arquivo))
            Aviso("O arquivo " + arquivo + " não pôde ser apagado: apague-o para não importar a venda de novo.",
                  "MVPDV - Aviso", "ERRO");
        return codigo;
    } catch (const std::exception& e) {
        // Parsing errors, such as a missing field or customer record, and a blank tax rate arrive
        // here, and their text is shown as it is.
        Aviso(e.what(), "MVPDV - Aviso", "ERRO");
        return 0;
    }
}

}  // namespace pos::paf
