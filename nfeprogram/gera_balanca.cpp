/*
 * Turns the scale products into fixed-position text lines and writes them to the maker's files.
 * GeraArquivosBalancaNFe drives the run: it reads how the company identifies products, loads the
 * products in one short transaction, and only then opens files, so a database error leaves the
 * earlier files as they were. The line builders work on UTF-8 text and know nothing of files;
 * ArquivoBalanca converts each line, adds its ending and raises when a write fails. Every field is
 * padded to a set width, because a field is found by its position alone.
 */
#include "nfeprogram/gera_balanca.h"

#include <common/text_helpers.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace nfeprogram {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// Pads but is not relied on to cut: a text wider than the field pushes the fields behind it to the
// right, so callers choose a width their values fit in.
std::string Esquerda(const std::string& texto, int largura) {
    return common::CompletaEsquerda(texto, std::to_string(largura), "0");
}

// An absent value goes on as empty text, so the field is filled by the padding alone.
std::string Esquerda(const std::optional<int>& valor, int largura) {
    return Esquerda(valor ? std::to_string(*valor) : std::string(), largura);
}

// Cut to the width in characters and filled behind with blanks.
std::string Direita(const std::string& texto, int largura) {
    // Counted in code points, not bytes: "ç" takes two bytes in UTF-8 but one in the Windows-1252
    // file. Cutting by bytes could split a letter and would leave the column short.
    std::u32string c = platform::sys::Utf8ToCodePoints(texto);
    if (c.size() > static_cast<std::size_t>(largura)) c.resize(static_cast<std::size_t>(largura));
    std::string r = platform::sys::CodePointsToUtf8(c);
    // After the cut above c.size() is at most `largura`, so this unsigned subtraction cannot wrap.
    // "PÃO" in a width of 12 gets 9 blanks.
    r.append(static_cast<std::size_t>(largura) - c.size(), ' ');
    return r;
}

// Days of validity in 3 digits: 5 gives "005". No value and a stored 0 look the same in the file.
std::string Validade(const ProdutoBalancaNFe& p) { return p.validade ? Esquerda(p.validade, 3) : "000"; }

// One output file, replaced as soon as the object is built. Call Linha for each line and Fecha at
// the end; the destructor closes the stream too, but reports no error.
class ArquivoBalanca {
public:
    // Binary mode keeps the CR LF of Linha exactly as written on any platform.
    explicit ArquivoBalanca(const std::string& caminho)
        : caminho_(caminho), out_(caminho, std::ios::binary | std::ios::trunc) {
        if (!out_)
            throw platform::sys::Exception("Não foi possível criar \"" + caminho + "\": " + std::strerror(errno));
    }
    void Linha(const std::string& texto) {
        out_ << platform::sys::Utf8ToCp1252(texto) << "\r\n";
        if (!out_) throw platform::sys::Exception("Erro ao gravar \"" + caminho_ + "\"");
    }
    // The stream buffers, so a full disk may show only when close() flushes the rest. Without this
    // call such a loss would pass unnoticed.
    void Fecha() {
        out_.close();
        if (!out_) throw platform::sys::Exception("Erro ao gravar \"" + caminho_ + "\"");
    }

private:
    std::string caminho_;
    std::ofstream out_;
};

}  // namespace

std::string IdentificadorBalancaNFe(const ProdutoBalancaNFe& p, bool porCodigoBarra) {
    return Esquerda(porCodigoBarra ? Trim(p.codigoBarra) : std::to_string(p.codPro), 6);
}

// The two decimals are always present, so the last two digits are the cents: 12.5 in a width of 7
// becomes "0001250".
std::string PrecoBalancaNFe(double valor, int largura) {
    return Esquerda(common::RetiraMascara(platform::sys::FormatFloat("#,##0.00", valor)), largura);
}

// With a 6-digit identifier and a 1-letter type the line has 6 + 1 + 22 + 7 + 3 = 39 characters. A
// promotion above zero replaces the normal price.
std::string LinhaCadTxt(const ProdutoBalancaNFe& p, const std::string& id) {
    return id + p.tipo + Direita(p.descricao, 22) + PrecoBalancaNFe(p.promocao > 0 ? p.promocao : p.valor, 7) +
           Validade(p);
}

std::string LinhaSetorTxt(const ProdutoBalancaNFe& p, const std::string& id) {
    return Direita(p.nomeSetor, 12) + id + "0000" + Esquerda(p.tecla, 3);
}

// The ingredients are neither cut nor padded, so "@" marks where they end.
std::string LinhaRecAss(const ProdutoBalancaNFe& p, const std::string& id) {
    return Direita(p.nomeSetor, 12) + id + Esquerda(p.receita, 6) + p.ingredientes + "@";
}

// The widths add up to 2 + 2 + 1 + 6 + 6 + 3 + 25 + 275 = 320 characters. The price has 6 digits
// here against 7 in LinhaCadTxt, so 9.999,99 is the highest that fits.
std::string LinhaTxItens(const ProdutoBalancaNFe& p, const std::string& id) {
    const std::string preco = p.promocao > 0 ? PrecoBalancaNFe(p.promocao, 6)
                              : p.valor > 0  ? PrecoBalancaNFe(p.valor, 6)
                                             : "000000";
    return Esquerda(std::to_string(p.codSetor), 2) + "01" + (p.tipo == "U" ? "1" : "0") + id + preco + Validade(p) +
           Direita(p.descricao, 25) + std::string(275, ' ');
}

// The inner join drops products without a scale sector, while the left join keeps those without a
// recipe.
std::vector<ProdutoBalancaNFe> ProdutosBalancaNFe(db::Database& banco) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT P.PRODUTO_PESADO_PRO, P.COD_SETOR, P.DESC_CUPOM, P.VALOR_PRO, P.PROMOCAO_PRO, P.TECLA_ATALHO_PRO, "
             "P.INDICE_RECEITA_PRO, P.DIAS_VALIDADE_PRO, P.CODIGO_BARRA_PRO, P.COD_PRO, S.NOME_SET, R.INGREDIENTES "
             "FROM PRODUTO P JOIN SETOR_BALANCA S ON S.COD_SET = P.COD_SETOR "
             "LEFT JOIN RECEITAS R ON R.COD_RECEITA = P.INDICE_RECEITA_PRO "
             "WHERE P.PRODUTO_PESADO_PRO IN ('P', 'U') ORDER BY P.COD_PRO");
    std::vector<ProdutoBalancaNFe> r;
    // Keeps a null apart from a stored 0, which AsInteger alone could not tell.
    auto opcional = [&](const char* c) -> std::optional<int> {
        if (q.FieldByName(c).IsNull()) return std::nullopt;
        return q.FieldByName(c).AsInteger();
    };
    for (q.Open(); !q.Eof(); q.Next()) {
        ProdutoBalancaNFe p;
        p.codPro = q.FieldByName("COD_PRO").AsInteger();
        p.tipo = Trim(q.FieldByName("PRODUTO_PESADO_PRO").AsString());
        p.codSetor = q.FieldByName("COD_SETOR").AsInteger();
        p.nomeSetor = Trim(q.FieldByName("NOME_SET").AsString());
        p.descricao = Trim(q.FieldByName("DESC_CUPOM").AsString());
        p.valor = q.FieldByName("VALOR_PRO").AsFloat();
        p.promocao = q.FieldByName("PROMOCAO_PRO").AsFloat();
        p.tecla = opcional("TECLA_ATALHO_PRO");
        p.receita = opcional("INDICE_RECEITA_PRO");
        p.validade = opcional("DIAS_VALIDADE_PRO");
        p.codigoBarra = Trim(q.FieldByName("CODIGO_BARRA_PRO").AsString());
        p.ingredientes = Trim(q.FieldByName("INGREDIENTES").AsString());
        r.push_back(std::move(p));
    }
    scope.Commit();
    return r;
}

std::vector<std::string> GeraArquivosBalancaNFe(db::Database& banco, int codEmp, MarcaBalancaNFe marca,
                                                const std::string& pasta,
                                                const std::function<void(const std::string&)>& aviso) {
    const bool porCodigoBarra =
        db::QueryInt(banco, "SELECT TIPO_CARGA_BALANCA FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp}}) != 0;
    const auto produtos = ProdutosBalancaNFe(banco);
    std::vector<std::string> escritos;
    // Tested before the folder: with no product nothing is opened, and the files of an earlier run
    // stay.
    if (produtos.empty()) return escritos;
    // Never the program's working folder by accident.
    if (Trim(pasta).empty()) throw platform::sys::Exception("Informe o diretório da balança");
    const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/";
    auto cria = [&](const char* nome) {
        escritos.push_back(base + nome);
        return ArquivoBalanca(base + nome);
    };
    if (marca == MarcaBalancaNFe::Filizola) {
        // All three are opened before the first line, so a folder that cannot be written stops the
        // run early. "rec_ass.txt" is created even when no product has ingredients.
        ArquivoBalanca cad = cria("cadtxt.txt");
        ArquivoBalanca setor = cria("setortxt.txt");
        ArquivoBalanca receitas = cria("rec_ass.txt");
        for (const auto& p : produtos) {
            const std::string id = IdentificadorBalancaNFe(p, porCodigoBarra);
            // Only a warning: the loop goes on and the line is written. `aviso` may be an empty
            // function, hence the test.
            if (porCodigoBarra && p.codigoBarra.size() > 6 && aviso)
                aviso("Verifique o Código de Barras do produto " + std::to_string(p.codPro));
            cad.Linha(LinhaCadTxt(p, id));
            setor.Linha(LinhaSetorTxt(p, id));
            if (!p.ingredientes.empty()) receitas.Linha(LinhaRecAss(p, id));
        }
        cad.Fecha();
        setor.Fecha();
        receitas.Fecha();
    } else {
        ArquivoBalanca itens = cria("txitens.txt");
        for (const auto& p : produtos) itens.Linha(LinhaTxItens(p, IdentificadorBalancaNFe(p, porCodigoBarra)));
        itens.Fecha();
    }
    return escritos;
}

}  // namespace nfeprogram
