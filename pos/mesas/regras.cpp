/*
 * Holds the rules of the tables screen as plain functions: wording by mode, table numbers, icons,
 * hotel nights, account totals and the text of the tickets. Nothing here reads a database or keeps
 * state; callers pass the data in and get values or ready lines back. The two account tickets take
 * their sums from TotaisDaConta and their item block from Itens, so they agree on amounts. Widths
 * are counted in UTF-8 characters, since the columns only line up if accented letters count once.
 */
#include "pos/mesas/regras.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pos::mesas {

namespace sys = platform::sys;

// Spaces are dropped and letters raised before comparing, so " Hotel" still gives Hotel. Any other
// text, empty included, falls back to Mesa.
Modo ModoDe(const std::string& restTipo) {
    std::string t;
    for (char c : restTipo)
        if (c != ' ') t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t == "COMANDA") return Modo::Comanda;
    if (t == "HOTEL") return Modo::Hotel;
    return Modo::Mesa;
}

std::string Palavra(Modo m) {
    switch (m) {
    case Modo::Comanda: return "Comanda";
    case Modo::Hotel: return "Quarto";
    default: return "Mesa";
    }
}

std::string TipoRelatorio(Modo m) {
    switch (m) {
    case Modo::Comanda: return "COMANDA";
    case Modo::Hotel: return "QUARTO";
    default: return "MESA";
    }
}

std::string Artigo(Modo m, bool delivery) {
    if (delivery) return "do Delivery";
    return m == Modo::Hotel ? "do Quarto" : (m == Modo::Comanda ? "da Comanda" : "da Mesa");
}

namespace {

// Compares byte by byte, so in the default C locale only ASCII letters ignore case; the "ç" of
// "Garçon" has to match exactly. A word that would run past the end is no match, which keeps the
// loop within the string.
bool IgualSemCaixa(const std::string& s, std::size_t pos, const std::string& palavra) {
    if (pos + palavra.size() > s.size()) return false;
    for (std::size_t i = 0; i < palavra.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[pos + i])) != std::tolower(static_cast<unsigned char>(palavra[i])))
            return false;
    return true;
}

// Scanning goes on after the matched source text, so inserted words are not searched again. `de`
// must not be empty, because the position advances by its length.
std::string TrocaTodas(const std::string& s, const std::string& de, const std::string& para) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        if (IgualSemCaixa(s, i, de)) {
            r += para;
            i += de.size();
        } else {
            r += s[i++];
        }
    }
    return r;
}

// UTF-8 helpers: widths and cuts count characters.
std::size_t BytesAte(const std::string& s, std::size_t caracteres) {
    // Returns the byte offset just after the given number of characters. Continuation bytes
    // (10xxxxxx) are swallowed with their lead byte, so a cut never splits a letter: two
    // characters of "ção" end at byte 4. A shorter text gives its full size.
    std::size_t i = 0, n = 0;
    while (i < s.size() && n < caracteres) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++n;
    }
    return i;
}
std::string Corta(const std::string& s, std::size_t n) { return s.substr(0, BytesAte(s, n)); }
// Padding on the left right-aligns amounts. Text wider than the column comes back whole, so a
// large amount lengthens the line instead of losing digits.
std::string Esq(const std::string& s, std::size_t n, char c = ' ') {
    const std::size_t w = Largura(s);
    return w >= n ? s : std::string(n - w, c) + s;
}
std::string Dir(const std::string& s, std::size_t n, char c = ' ') {
    const std::size_t w = Largura(s);
    return w >= n ? s : s + std::string(n - w, c);
}
// An odd spare space goes to the right: "ab" in 5 gets one space before and two after.
std::string Centro(const std::string& s, std::size_t n) {
    const std::size_t w = Largura(s);
    if (w >= n) return s;
    const std::size_t e = (n - w) / 2;
    return std::string(e, ' ') + s + std::string(n - w - e, ' ');
}
std::string Traco(std::size_t n) { return std::string(n, '-'); }
std::string Dinheiro(Currency v) { return sys::FormatCurr(",0.00", v); }
std::string Qtd(Currency v) { return sys::FormatCurr(",0.000", v); }
std::string Reais(Currency v) { return "R$ " + sys::FormatCurr(",0.00", v); }

// Carriage returns are dropped, so both line-ending styles split alike. Blank lines in the middle
// are kept, while a final line break adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> LinhasDe(const std::string& texto) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : texto) {
        if (c == '\r') continue;
        if (c == '\n') {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) r.push_back(atual);
    return r;
}

// Pads but does not cut: 7 in three digits is "007", and 1234 stays "1234".
std::string Zeros(int n, int digitos) {
    std::string s = std::to_string(n);
    return s.size() >= static_cast<std::size_t>(digitos) ? s : std::string(digitos - s.size(), '0') + s;
}

// The item block of the conference and of the delivery ticket, in the
// widths of the layout (40: description 36, values 6/8/9, "CANCELADO" 30).
struct Larguras {
    std::size_t linha, descricao, qtd, valor, total, cancelado, obs, espacos;
};
// The value line must fill the paper: 17+6+8+9 = 40 here and 16+5+7+7 = 35 below. The description
// leaves 4 columns for the three-digit order and its space, so a width changed here needs its
// partner changed too.
constexpr Larguras k40{40, 36, 6, 8, 9, 30, 35, 17};
constexpr Larguras k35{35, 31, 5, 7, 7, 25, 35, 16};

// Appends two or more lines per item: order and description, notes, then the amounts. A cancelled
// item skips its notes but still shows its amounts, followed by the same total negated, so the
// printed column agrees with a sum that leaves it out.
void Itens(std::vector<std::string>& l, const DadosConferencia& d, const Larguras& w, const std::string& margem,
           bool notas, bool obsMinusculas) {
    for (const auto& i : d.itens) {
        l.push_back(margem + Zeros(i.ordem, 3) + " " + Dir(Corta(i.descricao, w.descricao), w.descricao));
        if (!i.cancelado) {
            // The 4 is the indent of the notes. On 35 columns with a one-space margin this gives
            // min(35, 30) = 30.
            const std::size_t cortaObs = std::min(w.obs, w.linha - margem.size() - 4);
            for (const auto& o : LinhasDe(i.observacao)) l.push_back(margem + "    " + Corta(o, cortaObs));
            if (notas)
                for (const auto& o : LinhasDe(i.notaProduto)) l.push_back(margem + "    " + Corta(o, cortaObs));
            if (obsMinusculas && !i.observacao.empty()) {
                // Nine columns go to the indent and "OBS: ". Line breaks become spaces because
                // this form prints the whole note on one line.
                std::string m = Corta(i.observacao, std::min<std::size_t>(30, w.linha - margem.size() - 9));
                for (auto& c : m)
                    if (c == '\n' || c == '\r') c = ' ';
                // Accented capitals too: the byte-wise lower case left "LIMÃO" as "limÃo".
                l.push_back(margem + "    OBS: " + platform::util::LowerCase(m));
            }
        }
        // The margin is not added here, since the leading blanks already cover it; adding it would
        // push the total past the paper's edge.
        l.push_back(std::string(w.espacos, ' ') + Esq(Qtd(i.quantidade), w.qtd) + Esq(Dinheiro(i.valor), w.valor) +
                    Esq(Dinheiro(i.Total()), w.total));
        if (i.cancelado) l.push_back(margem + Esq("CANCELADO", w.cancelado) + Esq(Dinheiro(-i.Total()), w.linha - margem.size() - w.cancelado));
        if (!i.mesaOrigem.empty()) l.push_back("    Transf. da " + Palavra(d.modo) + ": " + i.mesaOrigem);
    }
}

void Adiantamentos(std::vector<std::string>& l, const DadosConferencia& d, std::size_t largura, const std::string& margem) {
    if (d.adiantamentos.empty()) return;
    l.push_back(margem + Centro("ADIANTAMENTOS", largura));
    // Padding first and cutting afterwards makes the heading exactly as wide as the column,
    // whichever is longer.
    l.push_back(margem + Corta(Dir("Descrição                      Valor", largura), largura));
    l.push_back(margem + Traco(largura));
    // Twelve columns are kept for "R$ " and the amount, so a width of 40 leaves 28 for the
    // description.
    const std::size_t desc = largura - 12;
    for (const auto& a : d.adiantamentos) l.push_back(margem + Dir(Corta(a.descricao, desc), desc) + Esq(Reais(a.valor), 12));
}

}  // namespace

// The match ignores case and word ends, but the new word has a fixed form: in Hotel mode "MESAS"
// becomes "QuartoS".
std::string TrocaPalavras(const std::string& texto, Modo m) {
    if (m == Modo::Mesa) return texto;
    std::string r = TrocaTodas(texto, "Mesa", Palavra(m));
    if (m == Modo::Hotel) r = TrocaTodas(r, "Garçon", "Atendente");
    return r;
}

// Inner spaces are dropped too, so "1 2" becomes "000012". Checking for one to six digits first
// keeps std::stoi from throwing on text or overflow; anything else gives nullopt.
std::optional<std::string> DescricaoMesa(const std::string& numero) {
    std::string t;
    for (char c : numero)
        if (c != ' ') t += c;
    if (t.empty() || t.size() > 6 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return DescricaoMesa(std::stoi(t));
}

std::string DescricaoMesa(int numero) { return Zeros(numero, 6); }

// Takes the number back out of what Legenda builds: "[12]\nname" gives "12". Without brackets the
// legend is already the number and returns whole.
std::string NumeroDaLegenda(const std::string& legenda) {
    const auto a = legenda.find('[');
    if (a == std::string::npos) return legenda;
    const auto b = legenda.find(']', a);
    return legenda.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

// Trailing spaces and leading zeros go, so "000012" shows as "12". A description made only of
// zeros leaves an empty number.
std::string Legenda(const std::string& descricao, Modo m, const std::string& nomeProduto) {
    std::string n = descricao;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    std::size_t i = 0;
    while (i < n.size() && n[i] == '0') ++i;
    n = n.substr(i);
    if (m == Modo::Hotel) return "[" + n + "]\n" + nomeProduto;
    return n;
}

// The first split puts a 2 before at least three digits, 5 giving 2005; later ones raise the
// thousands digit, 2005 giving 3005. From 9000 on there is no further split.
std::optional<int> NumeroDesmembrado(int c) {
    if (c < 0 || c >= 9000) return std::nullopt;
    if (c < 2000) return std::stoi("2" + Zeros(c, 3));
    const int geracao = c / 1000;
    return std::stoi(std::to_string(geracao + 1) + Zeros(c - geracao * 1000, 3));
}

// Drops the thousands of a split number, so 2005 and 3005 both give 5 and sort with their base
// table. Numbers below 2000 are not split ones and stay as they are.
std::optional<int> OrdemDaMesa(int c) {
    if (c < 2000) return c;
    if (c >= 9000) return std::nullopt;
    return c - (c / 1000) * 1000;
}

// Joined wins over the state. The result indexes blocks of four images: 0 to 3 for Mesa, 4 to 7
// for Comanda, 8 to 11 for Hotel. A room in cleaning (state 4) is 2 + 8 = 10; an unknown state
// gets no icon.
std::optional<int> IconeMesa(bool junta, int estado, Modo m) {
    std::optional<int> i;
    if (junta) i = 3;
    else if (estado == 0) i = 1;
    else if (estado == 1 || estado == 2) i = 0;
    else if (estado == 3) i = 3;
    else if (estado == 4) i = 2;
    if (i && m == Modo::Comanda) *i += 4;
    if (i && m == Modo::Hotel) *i += 8;
    return i;
}

// Delivery slots have an image order of their own with no shift by mode, so these numbers are not
// interchangeable with those of IconeMesa.
std::optional<int> IconeDelivery(bool junta, int estado) {
    if (junta) return 0;
    if (estado == 0) return 1;
    if (estado == 1 || estado == 2) return 0;
    if (estado == 5) return 2;
    return std::nullopt;
}

std::string TextoEstado(int estado, bool junta, Modo m, bool delivery) {
    if (junta) return "Junta";
    switch (estado) {
    case 0: return "Aberto (Ocupado)";
    case 1:
    case 2: return "Livre";
    case 4: return m == Modo::Hotel ? "Em Limpeza" : "";
    case 5: return delivery ? "Em Entrega" : "";
    default: return "";
    }
}

// Counts calendar days, adding one for an arrival before the entry hour and one for a departure
// after the exit hour. With hours 14:00 and 12:00, a stay from day 10 at 08:00 to day 12 at 15:00
// runs from 9 to 13, so 4 days. An exit on the entry day or earlier returns the defaults of
// Diarias.
Diarias CalculaDiarias(TDateTime entrada, TDateTime saida, TDateTime horaEntrada, TDateTime horaSaida) {
    Diarias r;
    const double d0 = std::floor(entrada), d1 = std::floor(saida);
    if (!(d1 > d0)) return r;
    // Times compared to the minute, as the hours are set.
    auto minutos = [](TDateTime t) { return static_cast<int>(std::lround((t - std::floor(t)) * 24 * 60)); };
    const bool antes = minutos(entrada) < minutos(horaEntrada);
    const bool depois = minutos(saida) > minutos(horaSaida);
    r.entradaAntes = antes ? "SIM" : "NÃO";
    r.saidaDepois = depois ? "SIM" : "NÃO";
    const double inicio = d0 - (antes ? 1 : 0), fim = d1 + (depois ? 1 : 0);
    r.dias = std::max(1, static_cast<int>(fim - inicio));
    return r;
}

// Courtesy days are limited to the days of the stay. For 4 days, 1 of courtesy, a rate of 100,
// consumption 50, advances 80 and discount 20: 3 days charged, 300 in dailies, subtotal 350, and
// 250 to pay.
FechamentoHotel CalculaFechamento(int dias, int cortesia, Currency valorDiaria, Currency consumo, Currency adiantamentos,
                                  Currency desconto) {
    FechamentoHotel f;
    cortesia = std::clamp(cortesia, 0, std::max(dias, 0));
    f.diariasCobradas = dias - cortesia;
    f.totalDiarias = valorDiaria * static_cast<std::int64_t>(f.diariasCobradas);
    // The discount counts only against charged dailies; when courtesy covers the whole stay it is
    // dropped, even if there is consumption.
    const Currency descontoAplicado = f.totalDiarias > Currency() ? desconto : Currency();
    f.subTotal = f.totalDiarias + consumo;
    f.totalPagar = f.subTotal - adiantamentos - descontoAplicado;
    return f;
}

// Both comparisons are strict, so a room left at the moment the next guest enters is free: 10 to
// 12 and 12 to 14 do not conflict.
bool ReservaConflita(TDateTime entrada, TDateTime saida, TDateTime de, TDateTime ate) {
    return entrada < ate && de < saida;
}

Currency TotalItem(Currency quantidade, Currency valor) { return quantidade * valor; }

int CooConferencia(int contadorCOO, int modeloECF) { return modeloECF == 2 ? contadorCOO - 1 : contadorCOO; }

// Choosing more than there is leaves zero, not a negative quantity: 2 less 3 gives 0.
Currency QuantidadeRestante(Currency quantidade, Currency escolhida) {
    const Currency r = quantidade - escolhida;
    return r > Currency() ? r : Currency();
}

// Rounding is done per item, before any sum, so account totals add values already rounded to four
// decimals.
Currency LinhaItem::Total() const { return (quantidade * valor).RoundTo(4); }

// Advances do not lower the total, only what is left to pay: items 50, fee 5 and advances 20 give
// 55 and 35. `faltaPagar` goes negative when the advances exceed the total, and callers must
// expect that.
Totais TotaisDaConta(const DadosConferencia& d) {
    Totais t;
    for (const auto& i : d.itens)
        if (!i.cancelado) t.itens += i.Total();
    for (const auto& a : d.adiantamentos) t.adiantamentos += a.valor;
    t.total = t.itens + d.taxaEntrega;
    t.faltaPagar = t.total - t.adiantamentos;
    return t;
}

std::vector<std::string> LinhasConferencia(const DadosConferencia& d) {
    std::vector<std::string> l;
    const Totais t = TotaisDaConta(d);
    l.push_back(Centro("CONFERÊNCIA DE " + Palavra(d.modo), 40));
    l.push_back(Palavra(d.modo) + ": " + d.mesa);
    l.push_back("Data: " + d.dataAbertura + " Hora:" + d.horaAbertura);
    l.push_back(Traco(40));
    l.push_back("Item   Descricao    Qtd    Valor   Total");
    l.push_back(Traco(40));
    Itens(l, d, k40, "", false, false);
    l.push_back(Traco(40));
    Adiantamentos(l, d, 40, "");
    l.push_back(Traco(40));
    // From here labels end at column 31 and amounts take 9, making the 40 of the paper.
    if (d.taxaEntrega > Currency()) l.push_back(Esq("TAXA DE ENTREGA: ", 31) + Esq(Dinheiro(d.taxaEntrega), 9));
    l.push_back(Esq("TOTAL: ", 31) + Esq(Dinheiro(t.total), 9));
    l.push_back(Esq("ADIANTAMENTOS: ", 31) + Esq(Dinheiro(t.adiantamentos), 9));
    l.push_back(Esq("FALTA PAGAR: ", 31) + Esq(Dinheiro(t.faltaPagar), 9));
    l.push_back(" ");
    if (d.limite > Currency()) {
        l.push_back(Esq("LIMITE: ", 31) + Esq(Dinheiro(d.limite), 9));
        // Advances free part of the limit: with a limit of 100, a total of 80 and advances of 30,
        // 50 remain.
        l.push_back(Esq("LIMITE RESTANTE: ", 31) + Esq(Dinheiro(d.limite - (t.total - t.adiantamentos)), 9));
        l.push_back(" ");
    }
    l.push_back(Centro("AGUARDE A EMISSÃO DO CUPOM FISCAL", 40));
    return l;
}

std::string LinhaCOO(int coo) { return "COO : " + std::to_string(coo); }

// Lays out the delivery ticket in three blocks: the customer, the optional delivery notes and the
// account. A width other than 35 is treated as 40.
std::vector<std::string> LinhasEntrega(const DadosConferencia& d, const DadosEntrega& e, int colunas, int margem) {
    const bool estreito = colunas == 35;
    const std::size_t papel = estreito ? 35 : 40;
    // One space is added to the margin asked for, and a negative one counts as zero: margin 2
    // makes three spaces and leaves 37 of 40 columns.
    const std::string m(static_cast<std::size_t>(std::max(margem, 0)) + 1, ' ');
    // The margin is part of the paper: what follows it is the rest.
    const std::size_t w = papel > m.size() ? papel - m.size() : 1;
    Larguras lw = estreito ? k35 : k40;
    // Itens subtracts the margin itself, so `linha` stays the full paper while the columns printed
    // after the margin shrink. The 4 covers the order number and its space, the 9 the negated
    // amount: with margin 0 on 40, the description gets 35.
    lw.linha = papel;
    lw.descricao = std::min(lw.descricao, w - 4);
    lw.cancelado = std::min(lw.cancelado, w - 9);
    const Totais t = TotaisDaConta(d);
    std::vector<std::string> l;
    auto corta = [&](const std::string& s) { return m + Corta(s, w); };
    l.push_back(m + Traco(w));
    l.push_back(m + Centro("INFORMAÇÕES DA ENTREGA", w));
    l.push_back(m + Traco(w));
    l.push_back(corta("Pedido: " + std::to_string(e.pedido) + "     " + "Delivery: " + e.slot));
    l.push_back(corta("Data: " + d.dataAbertura + " Hora:" + d.horaAbertura));
    l.push_back(m + Traco(w));
    l.push_back(corta("Cliente: " + e.cliente));
    // A long address goes on two lines, the second indented by the ten columns of its label and
    // holding characters 31 to 60. The substr offsets are bytes, hence BytesAte for both ends.
    if (Largura(e.endereco) > 30) {
        l.push_back(corta("Endereço: " + Corta(e.endereco, 30)));
        l.push_back(corta(std::string(10, ' ') + e.endereco.substr(BytesAte(e.endereco, 30), BytesAte(e.endereco, 60) - BytesAte(e.endereco, 30))));
    } else {
        l.push_back(corta("Endereço: " + e.endereco));
    }
    l.push_back(corta("Bairro: " + e.bairro));
    l.push_back(corta("Cidade: " + e.cidade + " - " + e.uf));
    l.push_back(corta("Telefone: " + e.telefone));
    l.push_back(corta("Celular: " + e.celular));
    if (!e.observacoes.empty()) {
        l.push_back(m + Traco(w));
        l.push_back(m + Dir("OBSERVAÇÕES DA ENTREGA", w));
        l.push_back(m + Traco(w));
        for (const auto& o : LinhasDe(e.observacoes)) l.push_back(corta(o));
    }
    l.push_back(m + Traco(w));
    l.push_back(m + Centro("CONFERÊNCIA DE PEDIDO", w));
    l.push_back(m + Traco(w));
    l.push_back(corta(estreito ? "Item Descricao  Qtd  Valor  Total" : "Item   Descricao    Qtd    Valor   Total"));
    l.push_back(m + Traco(w));
    // Product notes are printed here, unlike on the conference; the lower-case copy of the note
    // needs the wide paper as well as its option.
    Itens(l, d, lw, m, true, !estreito && e.obsMinusculas);
    Adiantamentos(l, d, w, m);
    l.push_back(m + Traco(w));
    const std::size_t rot = w - 9;
    if (d.taxaEntrega > Currency()) l.push_back(m + Esq("TAXA DE ENTREGA: ", rot) + Esq(Dinheiro(d.taxaEntrega), 9));
    l.push_back(m + Esq("TOTAL: ", rot) + Esq(Dinheiro(t.total), 9));
    l.push_back(m + Esq("ADIANTAMENTOS: ", rot) + Esq(Dinheiro(t.adiantamentos), 9));
    // Advances above the total are shown as change, with the sign turned: total 55 and advances 60
    // print TROCO 5,00.
    if (t.faltaPagar >= Currency()) l.push_back(m + Esq("FALTA PAGAR: ", rot) + Esq(Dinheiro(t.faltaPagar), 9));
    else l.push_back(m + Esq("TROCO: ", rot) + Esq(Dinheiro(-t.faltaPagar), 9));
    l.push_back(" ");
    return l;
}

// Uses a fixed width of 48: 3+1+20+7+8+9 for an item, 30+18 for a cancellation, 39+9 for the
// total. The sum is made here from the items not cancelled, with no fee or advances.
std::vector<std::string> LinhasSelfService(int comanda, const std::string& data, const std::string& hora,
                                           const std::vector<LinhaItem>& itens) {
    std::vector<std::string> l = {"     CONFERÊNCIA DA CONTA DE CLIENTE", " ", "Conta: " + Zeros(comanda, 5), "Data : " + data,
                                  "Hora : " + hora, Traco(48), "Item       Descrição       Qtd    Valor    Total", Traco(48)};
    Currency total;
    for (const auto& i : itens) {
        l.push_back(Zeros(i.ordem, 3) + " " + Dir(Corta(i.descricao, 20), 20) + Esq(Qtd(i.quantidade), 7) +
                    Esq(Dinheiro(i.valor), 8) + Esq(Dinheiro(i.Total()), 9));
        if (i.cancelado) l.push_back(Esq("CANCELADO", 30) + Esq(Dinheiro(-i.Total()), 18));
        else total += i.Total();
        if (!i.mesaOrigem.empty()) l.push_back("    Transf. da Mesa: " + i.mesaOrigem);
    }
    l.push_back(Traco(48));
    l.push_back(Esq("TOTAL: ", 39) + Esq(Dinheiro(total), 9));
    l.push_back(" ");
    l.push_back("AGUARDE A EMISSÃO DO CUPOM FISCAL");
    return l;
}

// Returns the message to show, or nullopt when the document is accepted. `formatado` is set to the
// text without spaces even on failure. Every character other than a space counts towards the
// length, so punctuation must be removed by the caller.
std::optional<std::string> ValidaDocumentoCliente(const std::string& digitos, bool permiteVazio, bool validaDigitos,
                                                  std::string& formatado) {
    std::string d;
    for (char c : digitos)
        if (c != ' ') d += c;
    formatado = d;
    if (!d.empty() && d.size() <= 10) return std::string("CPF Inválido! Deve possuir 11 dígitos.");
    if (d.size() == 12 || d.size() == 13 || d.size() >= 15) return std::string("CNPJ Inválido! Deve possuir 14 dígitos.");
    // Only lengths 0, 11 and 14 get past the checks above, so the formatting below can choose on
    // 11 alone and its cuts stay in range.
    if (d.empty()) {
        if (!permiteVazio)
            return std::string("CPF/CNPJ não pode ser vazio!\rPara cadastrar em branco, altere o parâmetro no cadastro da empresa.");
        return std::nullopt;
    }
    if (validaDigitos && d.size() == 11 && !platform::util::ValidaCPF(d)) return std::string("CPF Inválido! Verifique os números digitados.");
    if (validaDigitos && d.size() == 14 && !platform::util::ValidaCNPJ(d)) return std::string("CNPJ Inválido! Verifique os números digitados.");
    // "12345678901" becomes "123.456.789-01"; fourteen digits take the 2.3.3/4-2 form.
    formatado = d.size() == 11 ? d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2)
                               : d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
    return std::nullopt;
}

// Counts the bytes that start a character, so "ção" measures 3 although it takes 5 bytes. Padding
// by size() would shift the columns after accented text.
std::size_t Largura(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace pos::mesas
