#include "boleto/detail/estrutura.h"

#include <algorithm>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "boleto/detail/strings.h"
#include "boleto/titulo.h"
#include "boleto/types.h"

namespace boleto::detail {

namespace sys = platform::sys;

namespace {

std::string Numero(std::size_t i) { return std::to_string(i + 1); }

char Tipo(std::string_view l, bool c240) {
    const std::size_t p = c240 ? 7 : 0;
    return l.size() > p ? l[p] : ' ';
}

char Segmento(std::string_view l) { return l.size() > 13 ? l[13] : ' '; }

// A record of the header's bank; "000" is the correspondent's files' records
// under no bank (their batch under the correspondent's number).
bool MesmoBanco(std::string_view l, std::string_view banco) {
    const std::string_view b = l.substr(0, 3);
    return b == banco || b == "000";
}

bool Quadro240(char tipo) { return tipo == '0' || tipo == '1' || tipo == '5' || tipo == '9'; }

// A record type of the bank's CNAB 400 return.
bool Tipo400(char tipo, std::string_view tipos) { return tipo != ' ' && tipos.find(tipo) != std::string_view::npos; }

// Lines of blanks or control characters after the trailer (an end-of-file
// mark, an empty last line) are no records.
bool Vazia(std::string_view l) {
    for (const char ch : l)
        if (static_cast<unsigned char>(ch) > ' ') return false;
    return true;
}

std::size_t Ultima(const Linhas& linhas) {
    std::size_t n = linhas.size();
    while (n > 1 && Vazia(linhas[n - 1])) --n;
    return n - 1;
}

// A count a trailer carries: blanks (a bank that leaves it out) count as agreeing.
bool ContaConfere(std::string_view l, std::size_t pos, std::size_t n, std::size_t esperado, std::string& lido) {
    lido = pos - 1 < l.size() ? std::string(l.substr(pos - 1, n)) : std::string();
    bool branco = true, digitos = !lido.empty();
    for (const char ch : lido) {
        branco = branco && ch == ' ';
        digitos = digitos && ch >= '0' && ch <= '9';
    }
    if (branco && !lido.empty()) return true;
    return digitos && static_cast<std::size_t>(ToInt(lido, -1)) == esperado;
}

[[noreturn]] void Recusar(const std::string& nome, const std::string& motivo) {
    throw EOrviBoleto(nome + ": " + motivo + "; nada foi lido do arquivo");
}

bool Digitos(std::string_view l, std::size_t pos, std::size_t n) {
    if (pos - 1 + n > l.size()) return false;
    for (const char ch : l.substr(pos - 1, n))
        if (ch < '0' || ch > '9') return false;
    return true;
}

// The one sequence rule of both layouts: a record whose number is not the
// one after the record before it (a record lost, added or moved) refuses the file.
std::string ForaDeSequencia(std::size_t i, const std::string& lido, const char* colunas, std::size_t esperado,
                            std::size_t largura) {
    std::string e = std::to_string(esperado);
    if (e.size() < largura) e.insert(0, largura - e.size(), '0');
    return "o registro da linha " + Numero(i) + " tem o número sequencial \"" + lido + "\" (colunas " + colunas +
           "), esperado " + e;
}

void Quadro240(const Linhas& linhas, const std::string& nome, bool semTrailerDoArquivo) {
    const std::size_t ultima = Ultima(linhas);
    const std::string_view banco = linhas[0].substr(0, 3);
    // A layout whose files are one batch ends them at its batch trailer.
    const bool semArquivo = semTrailerDoArquivo && ultima > 0 && Tipo(linhas[ultima], true) == '5';
    if (ultima == 0 || (Tipo(linhas[ultima], true) != '9' && !semArquivo))
        Recusar(nome, "o arquivo termina na linha " + Numero(ultima) + " sem o trailer do arquivo (registro 9)");
    std::size_t lotes = 0, registros = 0, inicio = 0;
    bool aberto = false;
    // Segments straight under the file header, with no batch record at all.
    bool semLotes = true;
    for (std::size_t i = 0; i <= ultima && semLotes; ++i) semLotes = Tipo(linhas[i], true) != '1' && Tipo(linhas[i], true) != '5';
    std::string lido, contadoSoDetalhes;
    const std::size_t fim = semArquivo ? ultima + 1 : ultima;
    // Details are numbered in 9-13 from 1 in each lot (or on from the lot
    // before, as some banks number them); blanks are numbered by none.
    std::size_t sequencia = 0, doLoteAnterior = 0;
    bool primeiroDoLote = true;
    // A batch header first (no file header) opens the batch.
    if (Tipo(linhas[0], true) == '1') {
        aberto = true;
        registros = 1;
        lotes = 1;
    }
    for (std::size_t i = 1; i < fim; ++i) {
        const std::string_view l = linhas[i];
        const char tipo = Tipo(l, true);
        if (Quadro240(tipo) && !MesmoBanco(l, banco))
            Recusar(nome, "o registro " + std::string(1, tipo) + " da linha " + Numero(i) + " é do banco \"" +
                              std::string(l.substr(0, 3)) + "\", o arquivo do banco " + std::string(banco));
        switch (tipo) {
            case '0':
                Recusar(nome, "a linha " + Numero(i) + " é um segundo header de arquivo (registro 0)");
            case '9':
                Recusar(nome, "o trailer do arquivo (registro 9) está na linha " + Numero(i) + ", antes do fim");
            case '1':
                if (aberto)
                    Recusar(nome, "o lote da linha " + Numero(inicio) + " não tem trailer (registro 5) antes do lote da linha " +
                                      Numero(i));
                aberto = true;
                inicio = i;
                registros = 1;
                ++lotes;
                doLoteAnterior = sequencia;
                sequencia = 0;
                primeiroDoLote = true;
                break;
            case '5':
                if (!aberto) Recusar(nome, "o trailer de lote da linha " + Numero(i) + " não fecha um lote (registro 1)");
                ++registros;
                // Some banks count the lot's details only (no header or
                // trailer): taken when the file trailer's total of records
                // agrees with what was read.
                if (!ContaConfere(l, 18, 6, registros, lido)) {
                    std::string soDetalhes;
                    if (registros < 2 || !ContaConfere(l, 18, 6, registros - 2, soDetalhes))
                        Recusar(nome, "o trailer do lote da linha " + Numero(i) + " conta \"" + lido +
                                          "\" registros, o lote tem " + std::to_string(registros));
                    if (contadoSoDetalhes.empty()) contadoSoDetalhes = Numero(i);
                }
                aberto = false;
                break;
            default: {
                if (!aberto && !semLotes) Recusar(nome, "o registro da linha " + Numero(i) + " está fora de um lote");
                ++registros;
                if (tipo != '3') break;
                const std::string_view n = l.size() >= 13 ? l.substr(8, 5) : std::string_view();
                if (n == "     ") break;
                const bool digitos = Digitos(l, 9, 5);
                const std::size_t v = digitos ? static_cast<std::size_t>(ToInt(std::string(n), -1)) : 0;
                // The lot's first detail: 1, or the number after the last of the lot before; five
                // digits go on from 00000 after 99999 (a lot of more records than they hold).
                const auto seguinte = [](std::size_t x) { return (x + 1) % 100000; };
                const bool certo = digitos && (v == seguinte(sequencia) ||
                                               (primeiroDoLote && doLoteAnterior > 0 && v == seguinte(doLoteAnterior)));
                if (!certo) Recusar(nome, ForaDeSequencia(i, std::string(n), "9-13", seguinte(sequencia), 5));
                sequencia = v;
                primeiroDoLote = false;
                break;
            }
        }
    }
    if (aberto)
        Recusar(nome, "o lote da linha " + Numero(inicio) + " não tem trailer (registro 5) antes do trailer do arquivo");
    if (semArquivo) {
        if (!contadoSoDetalhes.empty())
            Recusar(nome, "o trailer do lote da linha " + contadoSoDetalhes +
                              " conta só os detalhes e não há trailer do arquivo que confirme o total de registros");
        return;
    }
    const std::string_view trailer = linhas[ultima];
    if (!MesmoBanco(trailer, banco))
        Recusar(nome, "o trailer do arquivo (linha " + Numero(ultima) + ") é do banco \"" + std::string(trailer.substr(0, 3)) +
                          "\", o arquivo do banco " + std::string(banco));
    if (!ContaConfere(trailer, 18, 6, lotes, lido))
        Recusar(nome, "o trailer do arquivo conta \"" + lido + "\" lotes, o arquivo tem " + std::to_string(lotes));
    if (!ContaConfere(trailer, 24, 6, ultima + 1, lido))
        Recusar(nome, "o trailer do arquivo conta \"" + lido + "\" registros, o arquivo tem " + std::to_string(ultima + 1));
    if (!contadoSoDetalhes.empty() && !Digitos(trailer, 24, 6))
        Recusar(nome, "o trailer do lote da linha " + contadoSoDetalhes +
                          " conta só os detalhes e o trailer do arquivo não traz o total de registros que o confirme");
}

void Quadro400(const Linhas& linhas, const std::string& nome) {
    const std::size_t ultima = Ultima(linhas);
    if (ultima == 0 || Tipo(linhas[ultima], false) != '9')
        Recusar(nome, "o arquivo termina na linha " + Numero(ultima) + " sem o trailer (registro 9)");
    std::string lido;
    // The header's 395-400 is the sequence's first number, or (some banks) the file's.
    for (std::size_t i = 1; i <= ultima; ++i) {
        const std::string_view l = linhas[i];
        const char tipo = Tipo(l, false);
        if (i < ultima && tipo == '9')
            Recusar(nome, "o trailer (registro 9) está na linha " + Numero(i) + ", antes do fim");
        // A record of another length is named by its own line; records
        // without their sequence (blanks) are numbered by none.
        if (l.size() != 400) continue;
        if (!ContaConfere(l, 395, 6, i + 1, lido))
            Recusar(nome, ForaDeSequencia(i, lido, "395-400", i + 1, 6));
    }
}

// A lot of a collection return: operation "T" (a remittance's is "R") and
// service "01" at 9-11; a service left blank is a bank that leaves it out.
std::string LoteForaDaCobranca(std::string_view l) {
    const char operacao = l.size() > 8 ? l[8] : ' ';
    const std::string_view servico = l.size() > 10 ? l.substr(9, 2) : std::string_view("  ");
    if (operacao == 'R') return "o lote é de uma remessa (operação \"R\", coluna 9), não de um retorno";
    if (servico != "01" && servico != "  ")
        return "o lote é do serviço \"" + std::string(servico) + "\" (colunas 10-11), não de cobrança (01)";
    return {};
}

}  // namespace

void VerificarQuadroRetorno(const Linhas& linhas, bool c240, const std::string& nome, bool semTrailerDoArquivo) {
    // A header alone is the layout's to read or refuse.
    if (linhas.empty() || Ultima(linhas) == 0) return;
    if (c240) Quadro240(linhas, nome, semTrailerDoArquivo);
    else Quadro400(linhas, nome);
}

char TipoDetalhe400(const Linhas& linhas, std::string_view tipos) {
    std::size_t contagem[10] = {};
    for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
        const char tipo = Tipo(linhas[i], false);
        if (tipo >= '1' && tipo <= '8' && Tipo400(tipo, tipos)) ++contagem[tipo - '0'];
    }
    int melhor = tipos.empty() || tipos[0] < '1' || tipos[0] > '8' ? 1 : tipos[0] - '0';
    for (int t = 1; t <= 8; ++t)
        if (contagem[t] > contagem[melhor]) melhor = t;
    return static_cast<char>('0' + melhor);
}

std::string ProblemaDaForma400(std::string_view l, std::span<const CampoDeRegistro400> formas) {
    const char tipo = Tipo(l, false);
    for (const CampoDeRegistro400& c : formas) {
        if (c.tipo != tipo) continue;
        const std::string_view bruto = c.inicio - 1 < static_cast<long>(l.size()) ? l.substr(c.inicio - 1, c.tamanho) : std::string_view();
        const std::size_t ini = bruto.find_first_not_of(' ');
        if (ini == std::string_view::npos) continue;  // blank: no value
        const std::string_view v = bruto.substr(ini, bruto.find_last_not_of(' ') - ini + 1);
        bool ok = true;
        const char* oque = "";
        switch (c.conteudo) {
            case ConteudoDoCampo::Localizacao:
                oque = "um endereço de QR code PIX";
                ok = v.find('.') != std::string_view::npos && v.find('/') != std::string_view::npos;
                for (const char ch : v) ok = ok && ch > ' ' && ch < 0x7F;
                break;
            case ConteudoDoCampo::TxId:
                oque = "um identificador de transação PIX (26 a 35 letras e algarismos)";
                ok = v.size() >= 26 && v.size() <= 35;
                for (const char ch : v) ok = ok && ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
                break;
            case ConteudoDoCampo::BrCode:
                oque = "um código PIX (começa por \"000201\")";
                ok = v.substr(0, 6) == "000201";
                break;
        }
        if (!ok)
            return std::string(c.nome) + " (colunas " + std::to_string(c.inicio) + "-" + std::to_string(c.inicio + c.tamanho - 1) +
                   ") \"" + std::string(bruto) + "\" não é " + oque;
    }
    return {};
}

bool IniciaGrupo(const Linhas& linhas, std::size_t i, bool c240, char tipoDetalhe, const Retorno400DoBanco& r400) {
    const std::string_view l = linhas[i];
    // A record without its type's form (a damaged detail) is no record of the title before it.
    if (!c240)
        return Tipo(l, false) == tipoDetalhe || !Tipo400(Tipo(l, false), r400.tipos) ||
               !ProblemaDaForma400(l, r400.formas).empty();
    // A record after a T that is no T is that title's (its U, or one out of place).
    const bool aposT = i > 1 && Tipo(linhas[i - 1], true) == '3' && Segmento(linhas[i - 1]) == 'T';
    const bool t = Tipo(l, true) == '3' && Segmento(l) == 'T';
    if (aposT) return t;
    if (Tipo(l, true) != '3') return true;
    const char s = Segmento(l);
    return s != 'U' && s != 'W' && s != 'Y';
}

std::string ContaDosSegmentosT(const Linhas& linhas) {
    std::vector<std::pair<std::string_view, std::size_t>> contas;
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        const std::string_view l = linhas[i];
        if (Tipo(l, true) != '3' || Segmento(l) != 'T' || l.size() < 37) continue;
        const std::string_view c = l.substr(17, 20);
        const auto it = std::find_if(contas.begin(), contas.end(), [&](const auto& p) { return p.first == c; });
        if (it == contas.end()) contas.emplace_back(c, 1);
        else ++it->second;
    }
    std::string_view melhor;
    std::size_t n = 0;
    for (const auto& [c, k] : contas)
        if (k > n) {
            melhor = c;
            n = k;
        }
    return std::string(melhor);
}

void VerificarRegistrosRetorno(const Linhas& linhas, bool c240, const Retorno400DoBanco& r400, std::string_view contaDosT) {
    const std::string_view tipos = r400.tipos;
    if (linhas.size() < 2) return;
    const auto recusar = [](std::size_t i, const std::string& motivo) {
        throw EOrviBoleto("Linha " + Numero(i) + " do retorno: " + motivo);
    };
    if (!c240) {
        const char principal = TipoDetalhe400(linhas, tipos);
        bool detalhe = false;
        for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
            const char tipo = Tipo(linhas[i], false);
            if (tipo == '9' || Vazia(linhas[i])) continue;
            if (tipo == '0') recusar(i, "um segundo header (registro 0) no meio do arquivo");
            if (!Tipo400(tipo, tipos)) {
                std::string tem;
                for (const char t : tipos) tem += std::string(tem.empty() ? "" : ", ") + t;
                recusar(i, "registro de tipo \"" + std::string(1, tipo) + "\" (coluna 1) desconhecido; esperado o detalhe (tipo " +
                               std::string(1, principal) + ")" + (tipos == kTiposRetorno400 ? "" : "; o retorno deste banco tem os tipos " + tem));
            }
            if (tipo == principal) detalhe = true;
            else if (!detalhe)
                recusar(i, "o registro de tipo " + std::string(1, tipo) + " não segue um detalhe (tipo " +
                               std::string(1, principal) + ")");
            if (const std::string forma = ProblemaDaForma400(linhas[i], r400.formas); !forma.empty())
                recusar(i, "o registro de tipo " + std::string(1, tipo) + " não tem a forma do seu tipo: " + forma);
        }
        return;
    }
    const std::string_view banco = linhas[0].substr(0, 3);
    // The issuer of the file's first lot and of its first T: every other lot
    // and T must be the same one's (inscription 18-33 and agency and account
    // 54-72 of a lot header; agency and account 18-37 of a T).
    std::size_t primeiroLote = linhas.size(), lote = linhas.size(), primeiroT = linhas.size();
    const auto trecho = [](std::string_view l, std::size_t pos, std::size_t n) {
        return pos - 1 < l.size() ? l.substr(pos - 1, n) : std::string_view();
    };
    const auto mesmoCedente = [&](std::string_view a, std::string_view b) {
        return trecho(a, 18, 16) == trecho(b, 18, 16) && trecho(a, 54, 19) == trecho(b, 54, 19);
    };
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string_view l = linhas[i];
        const char tipo = Tipo(l, true);
        if (tipo == '1') {
            const std::string fora = LoteForaDaCobranca(l);
            if (!fora.empty()) recusar(i, fora);
            lote = i;
            if (primeiroLote == linhas.size()) primeiroLote = i;
        }
        if (i == 0 || Vazia(l)) continue;
        if (tipo == '3' && lote < linhas.size() && lote != primeiroLote && !mesmoCedente(linhas[lote], linhas[primeiroLote]))
            recusar(i, "o lote da linha " + Numero(lote) + " é de outro cedente (inscrição, agência e conta do header do lote, colunas 18-33 e 54-72, diferentes das do lote da linha " +
                           Numero(primeiroLote) + ")");
        if (tipo == '3' && Segmento(l) == 'T') {
            if (primeiroT == linhas.size()) primeiroT = i;
            if (!contaDosT.empty() ? trecho(l, 18, 20) != contaDosT
                                   : i != primeiroT && trecho(l, 18, 20) != trecho(linhas[primeiroT], 18, 20))
                recusar(i, "o segmento T é de outra agência e conta (colunas 18-37: \"" + std::string(trecho(l, 18, 20)) +
                               "\") que " + (!contaDosT.empty() ? "a dos segmentos T do arquivo (\"" + std::string(contaDosT) + "\")"
                                                                 : "o da linha " + Numero(primeiroT)));
        }
        if (l.size() < 14)
            recusar(i, "o registro tem " + std::to_string(l.size()) + " posições em vez de 240");
        if (Quadro240(tipo)) continue;
        if (tipo != '3')
            recusar(i, "registro de tipo \"" + std::string(1, tipo) + "\" (coluna 8) desconhecido; esperado 3 (detalhe)");
        if (!MesmoBanco(l, banco))
            recusar(i, "o segmento é do banco \"" + std::string(l.substr(0, 3)) + "\" (colunas 1-3), o arquivo do banco " +
                           std::string(banco));
        const char s = Segmento(l);
        // A T alone (a refused entry some banks send without its U) is read;
        // a T followed by a detail that is not its U is not.
        const bool proximoFora = i + 1 < linhas.size() && !Quadro240(Tipo(linhas[i + 1], true)) && !Vazia(linhas[i + 1]) &&
                                 !(Tipo(linhas[i + 1], true) == '3' && std::string_view("TUWY").find(Segmento(linhas[i + 1])) != std::string_view::npos);
        const char anterior = i > 1 && Tipo(linhas[i - 1], true) == '3' ? Segmento(linhas[i - 1]) : ' ';
        switch (s) {
            case 'T':
                if (proximoFora) recusar(i, "o segmento T não é seguido de um segmento U");
                break;
            case 'U':
                if (anterior != 'T') recusar(i, "o segmento U não segue um segmento T");
                break;
            case 'W':
            case 'Y':
                if (anterior != 'T' && anterior != 'U' && anterior != 'W' && anterior != 'Y')
                    recusar(i, "o segmento " + std::string(1, s) + " não segue os segmentos T e U de um título");
                break;
            default:
                recusar(i, "segmento \"" + std::string(1, s) + "\" (coluna 14) desconhecido; esperado T, U, W ou Y");
        }
    }
}

namespace {

bool Liquidacao(TOrviTipoOcorrencia t) {
    switch (t) {
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        case toRetornoLiquidadoEmCartorio:
        case toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor:
        case toRetornoLiquidadoOnLine:
        case toRetornoLiquidadoParcialmente:
        case toRetornoLiquidadoPorConta:
        case toRetornoLiquidadoSaldoRestante:
        case toRetornoLiquidadoSemRegistro:
        case toRetornoLiquidadoTituloDescontado:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::size_t> SegmentosTSemU(const Linhas& linhas) {
    std::vector<std::size_t> r;
    for (std::size_t i = 1; i < linhas.size(); ++i)
        if (Tipo(linhas[i], true) == '3' && Segmento(linhas[i]) == 'T' &&
            !(i + 1 < linhas.size() && Tipo(linhas[i + 1], true) == '3' && Segmento(linhas[i + 1]) == 'U'))
            r.push_back(i);
    return r;
}

void VerificarDataDoArquivo(double dataDoArquivo, double hoje, const std::string& nome) {
    if (dataDoArquivo <= 0) return;
    const sys::TDateTime dia = sys::DateOf(dataDoArquivo), hojeDia = sys::DateOf(hoje);
    const std::string data = sys::FormatDateTime("dd/mm/yyyy", dia);
    if (dia > sys::IncDay(hojeDia, kDiasDepoisDeHoje))
        Recusar(nome, "a data do arquivo " + data + " está mais de " + std::to_string(kDiasDepoisDeHoje) +
                          " dias depois de hoje");
    if (dia < sys::IncMonth(hojeDia, -12 * kAnosAntesDeHoje))
        Recusar(nome, "a data do arquivo " + data + " está mais de " + std::to_string(kAnosAntesDeHoje) +
                          " anos antes de hoje");
}

void VerificarTituloLido(const TOrviTitulo& t, std::size_t linha, std::size_t linhaValor, bool tSemU,
                         double dataDoArquivo) {
    const auto recusar = [](std::size_t i, const std::string& motivo) {
        throw EOrviBoleto("Linha " + Numero(i) + " do retorno: " + motivo);
    };
    // A liquidation from a T alone would settle nothing paid.
    if (tSemU && Liquidacao(t.OcorrenciaOriginal.Tipo))
        recusar(linha, "o segmento T de uma liquidação não é seguido de um segmento U");
    const std::size_t linhaU = linhaValor;
    const sys::Currency pago = t.ValorPago > t.ValorRecebido ? t.ValorPago : t.ValorRecebido;
    // A liquidation of no amount (the field blank or zeros) would settle the title as paid with nothing.
    if (Liquidacao(t.OcorrenciaOriginal.Tipo) && pago <= sys::Currency())
        recusar(linhaU, "valor pago em branco ou zero numa liquidação");
    // Nor may it settle on no day: the date is the payment's.
    if (Liquidacao(t.OcorrenciaOriginal.Tipo) && t.DataOcorrencia <= 0)
        recusar(linhaU, "data da ocorrência em branco ou zero numa liquidação");
    // A payment the file could not report: long before its own date, or after it.
    if (Liquidacao(t.OcorrenciaOriginal.Tipo) && dataDoArquivo > 0) {
        const sys::TDateTime arquivo = sys::DateOf(dataDoArquivo);
        const sys::TDateTime ate = sys::IncDay(arquivo, kDiasDaDataDoArquivo), desde = sys::IncDay(arquivo, -kDiasDaDataDoArquivo);
        const auto fora = [&](const char* nome, sys::TDateTime d) {
            if (d <= 0 || (sys::DateOf(d) <= ate && sys::DateOf(d) >= desde)) return;
            recusar(linhaU, std::string(nome) + " " + sys::FormatDateTime("dd/mm/yyyy", d) + " numa liquidação, mais de " +
                                std::to_string(kDiasDaDataDoArquivo) + (sys::DateOf(d) > ate ? " dias depois" : " dias antes") +
                                " da data do arquivo " + sys::FormatDateTime("dd/mm/yyyy", arquivo));
        };
        fora("data da ocorrência", t.DataOcorrencia);
        fora("data do crédito", t.DataCredito);
    }
    // What the payer may pay: the value with the interest, fine, IOF and other
    // credits the line declares, less its discount and rebate.
    if (t.ValorDocumento() <= sys::Currency() || pago <= sys::Currency()) return;
    const sys::Currency limite = t.ValorDocumento() + sys::Currency::FromDouble(t.ValorMoraJuros) + t.ValorIOF +
                                 t.ValorOutrosCreditos - t.ValorDesconto - t.ValorAbatimento;
    if (pago > limite + sys::Currency::FromString("0,01"))
        recusar(linhaU, "valor pago " + pago.ToString() + " acima do valor do título " + t.ValorDocumento().ToString() +
                            " com os acréscimos da linha (" + limite.ToString() + ")");
}

}  // namespace boleto::detail
