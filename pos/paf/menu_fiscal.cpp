/*
 * Copies and signs the fiscal-memory file, prints the report of transfers between tables and
 * writes the production table. The two database readers turn rows into fixed-width lines with the
 * Completa helpers, one for the printer, the other for a text file in the PAF folder. Both files
 * are signed as the last step on their content, so a line written after the signature would not be
 * covered by it. Without a printer the copy and the report return false before touching anything;
 * the production table does not ask for one.
 */
#include "pos/paf/menu_fiscal.h"
#include "pos/paf/leitura.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pos::paf {

using namespace leitura;

namespace {

// A longer text stays as it is.
std::string CompletaEsquerda(const std::string& t, std::string_view tamanho, std::string_view c) {
    // The width comes as text, so a tamanho that is not a number makes stoi raise.
    const std::size_t n = static_cast<std::size_t>(std::stoi(std::string(tamanho)));
    // The size test has to come first: n - t.size() is unsigned and would wrap to a huge count for
    // a longer text. With width "3" and fill "0", "7" becomes "007" and "1234" stays whole.
    return t.size() >= n ? t : std::string(n - t.size(), c[0]) + t;
}
// Mirror of CompletaEsquerda with the fill behind the text: "PAO" at width "5" becomes "PAO" and
// two spaces.
std::string CompletaDireita(const std::string& t, std::string_view tamanho, std::string_view c) {
    const std::size_t n = static_cast<std::size_t>(std::stoi(std::string(tamanho)));
    return t.size() >= n ? t : t + std::string(n - t.size(), c[0]);
}

// A context with no Aviso set drops the message, so these functions also run without a window.
void Aviso(ContextoJanelas& dm, const std::string& texto, const std::string& titulo, const std::string& tipo) {
    if (dm.Aviso) dm.Aviso(texto, titulo, tipo);
}

}  // namespace

bool GeraArquivoMF(TFiscalECF& ecf) {
    if (ecf.SemImpressora()) return false;
    const std::string pasta = ecf.PastaPAF();
    sys::ForceDirectories(pasta);
    const std::string bin = pasta + "ArqMF.bin", txt = pasta + "ArqMF.txt";
    std::error_code erro;
    // Without ArqMF.bin nothing is copied and erro stays clear, so an ArqMF.txt from an earlier
    // run goes on to be signed. The error_code form keeps copy_file from throwing its own
    // exception and lets the next line raise one naming the file.
    if (sys::FileExists(bin))
        std::filesystem::copy_file(bin, txt, std::filesystem::copy_options::overwrite_existing, erro);
    if (erro) throw std::runtime_error("Não foi possível copiar " + bin + ": " + erro.message());
    if (!sys::FileExists(txt)) throw std::runtime_error("Não foi possível abrir o arquivo " + txt);
    ecf.AssinaturaDigital(txt);
    return true;
}

std::vector<std::string> LinhasTransferenciaMesas(ContextoJanelas& dm) {
    std::vector<std::string> l{"<n><ce>Transferências entre Mesas</ce></n>", " "};
    TransactionScope scope(dm.IBTRServer());
    Query q(dm.IBDatabaseServer(), dm.IBTRServer());
    // GROUP BY folds the items into one row per account and origin. An account that received items
    // from tables 3 and 5 gives two rows, and so two headings with their own items.
    q.SetSQL("SELECT I.CODIGO, I.CONTA_ORIGEM, C.CONTA FROM ITENS_CONTA_CLIENTE I INNER JOIN CONTA_CLIENTE C ON "
             "(I.CODIGO = C.CODIGO) WHERE C.STATUS = 0 AND I.CONTA_ORIGEM IS NOT NULL AND C.COD_EMP = :COD_EMP "
             "GROUP BY I.CODIGO, I.CONTA_ORIGEM, C.CONTA ORDER BY I.CODIGO, I.CONTA_ORIGEM");
    q.ParamByName("COD_EMP").SetAsInteger(dm.sessao.CodEmp);
    // One statement prepared outside the loop and reopened with new parameters for each heading,
    // inside the same transaction as the outer query.
    Query itens(dm.IBDatabaseServer(), dm.IBTRServer());
    itens.SetSQL("SELECT I.ORDEM, I.QUANT, I.VALOR, I.CANCELADO,  P.CODIGO_BARRA_PRO, P.DESC_CUPOM FROM "
                 "ITENS_CONTA_CLIENTE I INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) WHERE I.CODIGO = :CODIGO AND "
                 "I.CONTA_ORIGEM = :ORIGEM ORDER BY ORDEM");
    const std::string regua(40, '-');
    q.Open();
    for (; !q.Eof(); q.Next()) {
        l.push_back("Mesa Origem: " + CompletaEsquerda(Texto(q, "CONTA_ORIGEM"), "3", "0") + "   " +
                    "Mesa Destino: " + CompletaEsquerda(Texto(q, "CONTA"), "3", "0"));
        l.push_back(regua);
        l.push_back("Item          Descrição          Qtd       Valor");
        l.push_back(regua);
        itens.ParamByName("CODIGO").SetAsInteger(q.FieldByName("CODIGO").AsInteger());
        itens.ParamByName("ORIGEM").SetAsInteger(q.FieldByName("CONTA_ORIGEM").AsInteger());
        itens.Open();
        for (; !itens.Eof(); itens.Next()) {
            // The fields take 13, 15, 8 and 10 columns with a space after the first two. Cutting
            // the description to 15 before filling it to 15 keeps the amounts aligned for long and
            // short names alike.
            l.push_back(CompletaEsquerda(Texto(itens, "CODIGO_BARRA_PRO"), "13", "0") + " " +
                        CompletaDireita(util::Copy(Texto(itens, "DESC_CUPOM"), 1, 15), "15", " ") + " " +
                        CompletaEsquerda(sys::FormatCurr(",0.000", Moeda(itens, "QUANT")), "8", " ") +
                        CompletaEsquerda(sys::FormatCurr(",0.00", Moeda(itens, "VALOR")), "10", " "));
            // A cancelled item stays in the report and gets this mark on the line below it. A null
            // CANCELADO counts as not cancelled.
            if (!itens.FieldByName("CANCELADO").IsNull() && itens.FieldByName("CANCELADO").AsInteger() == 1)
                l.push_back("              CANCELADO");
        }
        // The query is closed before the next heading binds new values and opens it again.
        itens.Close();
        l.push_back(" ");
    }
    q.Close();
    scope.Commit();
    return l;
}

bool ImprimeTransferenciaMesas(ContextoJanelas& dm, TFiscalECF& ecf) {
    if (ecf.SemImpressora()) return false;
    // The lines are complete and their transaction committed before the printing starts, so a slow
    // printer holds no transaction open.
    ecf.ECF().RelatorioGerencial(LinhasTransferenciaMesas(dm), 1, 0);
    return true;
}

// Code 42 gives "000042", a space and the name; a code above six digits is written whole.
std::string LinhaProdutoComposto(int codPro, const std::string& nome) {
    return CompletaEsquerda(std::to_string(codPro), "6", "0") + " " + nome;
}

// The three leading spaces set a component apart from the product line above it. The quantity has
// three decimals, right-aligned in ten columns.
std::string LinhaComponente(int codComponente, Currency quantidade, const std::string& nome) {
    return "   " + CompletaEsquerda(std::to_string(codComponente), "6", "0") + " " +
           CompletaEsquerda(sys::FormatCurr(",0.000", quantidade), "10", " ") + "  " + nome;
}

std::string GeraTabelaProducao(ContextoJanelas& dm, TFiscalECF& ecf) {
    const std::string pasta = ecf.PastaPAF();
    sys::ForceDirectories(pasta);
    const std::string arquivo = pasta + "TabelaProducao.TXT";
    {
        // Binary mode writes the "\r\n" endings as they stand on any platform. The enclosing block
        // closes the stream before the file is signed.
        std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("Não foi possível criar o arquivo " + arquivo);
        // The products are read into memory first, so each product's components can be read in a
        // transaction of their own and one failed read does not end the others.
        std::vector<std::pair<int, std::string>> produtos;
        try {
            TransactionScope scope(dm.IBTRServer());
            Query q(dm.IBDatabaseServer(), dm.IBTRServer());
            q.SetSQL("SELECT DISTINCT(C.COD_PRO), P.NOME_PRO FROM PRODUTOS_COMPOSICAO C INNER JOIN PRODUTO P ON "
                     "(C.COD_PRO = P.COD_PRO) ORDER BY C.COD_PRO");
            q.Open();
            for (; !q.Eof(); q.Next()) produtos.push_back({q.FieldByName("COD_PRO").AsInteger(), Texto(q, "NOME_PRO")});
            q.Close();
            scope.Commit();
        } catch (const std::exception&) {
            // Products read before the error remain in the list and are still written below.
            Aviso(dm, "erro ao buscar os produto", "Atenção", "ERRO");
        }
        for (const auto& [cod, nome] : produtos) {
            out << sys::Utf8ToCp1252(LinhaProdutoComposto(cod, nome)) << "\r\n";
            try {
                TransactionScope scope(dm.IBTRServer());
                Query c(dm.IBDatabaseServer(), dm.IBTRServer());
                c.SetSQL("SELECT C.*, P.NOME_PRO FROM PRODUTOS_COMPOSICAO C INNER JOIN PRODUTO P ON "
                         "(C.COD_PRO_COMPOSICAO = P.COD_PRO) WHERE C.COD_PRO = :CODPRO ORDER BY C.COD_PRO_COMPOSICAO");
                c.ParamByName("CODPRO").SetAsInteger(cod);
                c.Open();
                for (; !c.Eof(); c.Next())
                    out << sys::Utf8ToCp1252(LinhaComponente(c.FieldByName("COD_PRO_COMPOSICAO").AsInteger(),
                                                            Moeda(c, "QUANT"), Texto(c, "NOME_PRO")))
                        << "\r\n";
                c.Close();
                scope.Commit();
            } catch (const std::exception&) {
                // Component lines already written stay in the file, and the loop goes on with the
                // next product.
                Aviso(dm, "erro ao buscar os produto", "Atenção", "ERRO");
            }
            out << "\r\n";
        }
        // Write errors such as a full disk show up here at the latest, before the file is signed
        // and announced.
        if (!out.flush()) throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo);
    }
    ecf.AssinaturaDigital(arquivo);
    Aviso(dm, "Arquivo " + arquivo + " gerado com sucesso!", "Atenção", "INFO");
    return arquivo;
}

}  // namespace pos::paf
