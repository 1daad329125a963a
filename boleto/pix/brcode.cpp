/*
 * Builds and reads the text of a PIX BR Code, a run of elements made of a two-digit id, a
 * two-digit length and a value. Setters format each field and store it in a map ordered by id,
 * while the sub-elements of templates 26, 27, 62 and 80 live in nested lists. AsString checks the
 * mandatory fields, writes the nested lists back into their templates and appends the CRC, so it
 * changes the object it is called on. Reading goes the other way: the list clears itself, then
 * hands each element to the virtual SetValueID, which fills the nested lists.
 */
#include "boleto/pix/brcode.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;

namespace {

constexpr const char* kPixGui = "br.gov.bcb.pix";
// Sub-element 00 of templates 27 and 80, which this system only keeps from parsing.
constexpr const char* kPlaceholderGui = "br.com.mvsuite";
// The longest BR Code there is; longer text is refused before parsing.
constexpr std::size_t kMaxBRCode = 512;

bool TryInt(const std::string& s, int& out) { return sys::TryStrToInt(s, out); }

// Almost every value is ASCII, where characters are bytes: counting and
// cutting then need no trip through code points. Other text keeps the
// character-wise routines.
bool Ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::size_t Caracteres(std::string_view s) { return Ascii(s) ? s.size() : util::Length(s); }

std::string Esquerda(std::string_view s, std::size_t n) {
    return Ascii(s) ? std::string(s.substr(0, n)) : util::LeftStr(s, n);
}

// With fill '0' and width 4, "7" gives "0007", while "12345" is cut to its first four characters,
// "1234".
std::string PreencheEsquerda(std::string_view s, std::size_t width, char fill) {
    if (!Ascii(s)) return util::PadLeft(s, width, fill);
    return s.size() >= width ? std::string(s.substr(0, width)) : std::string(width - s.size(), fill) + std::string(s);
}

std::string PreencheDireita(std::string_view s, std::size_t width, char fill) {
    if (!Ascii(s)) return util::PadRight(s, width, fill);
    return s.size() >= width ? std::string(s.substr(0, width)) : std::string(s) + std::string(width - s.size(), fill);
}

// Printable ASCII has no accent to remove.
std::string SemAcentos(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7F) return util::RemoveAccents(s);
    return std::string(s);
}

std::string TwoDigits(unsigned n) {
    if (n >= 100) return PreencheEsquerda(std::to_string(n), 2, '0');
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

// ---- TOrviTLV ----

void TOrviTLV::SetV(const std::string& v) {
    if (v == v_) return;
    v_ = Esquerda(v, 99);
}

// SetV cuts v_ to 99 characters, so the count fits an unsigned char.
unsigned char TOrviTLV::L() const { return static_cast<unsigned char>(Caracteres(v_)); }

std::string TOrviTLV::AsString() const { return TwoDigits(T) + TwoDigits(L()) + v_; }

void TOrviTLV::Clear() {
    T = 0;
    v_.clear();
}

// Copy counts positions from 1, so "000201" splits into id 0, length 2 and value "01". The length
// must match the rest of the text exactly; a refused text leaves the element empty, without its
// former content.
void TOrviTLV::SetAsString(const std::string& text) {
    Clear();
    int t = 0, len = 0;
    const bool ok = TryInt(util::Copy(text, 1, 2), t) && TryInt(util::Copy(text, 3, 2), len);
    // The large count simply means "to the end of the text".
    const std::string value = util::Copy(text, 5, 1 << 20);
    if (!ok || t < 0 || t > 99 || static_cast<int>(util::Length(value)) != len) {
        Clear();
        throw EOrviPixException("String TLV inválida");
    }
    T = static_cast<unsigned char>(t);
    SetV(value);
}

// ---- TOrviEMVList ----

std::string TOrviEMVList::GetValueID(unsigned AId) const {
    if (AId > 99) throw EOrviPixException("O ID máximo para EMV é 99");
    auto it = items_.find(AId);
    return it == items_.end() ? std::string() : it->second;
}

void TOrviEMVList::SetValueID(unsigned AId, const std::string& AValue) {
    if (AId > 99) throw EOrviPixException("O ID máximo para EMV é 99");
    // The limit is in characters, so 99 accented letters pass although they take more than 99
    // bytes.
    if (Caracteres(AValue) > 99) throw EOrviPixException("O tamanho máximo para conteúdo EMV é 99");
    if (AValue.empty())
        items_.erase(AId);
    else
        items_[AId] = AValue;
}

// Values are stored as given and only trimmed here, so the length written is that of the trimmed
// text and a value of blanks yields no element. Elements 0 = "01" and 53 = "986" give
// "0002015303986".
std::string TOrviEMVList::ListText() const {
    std::string out;
    for (const auto& [id, raw] : items_) {
        const std::string value = Esquerda(util::Trim(raw), 99);
        if (value.empty()) continue;
        // As TOrviTLV writes it: id, length in characters, value.
        out += TwoDigits(id);
        out += TwoDigits(static_cast<unsigned>(Caracteres(value)));
        out += value;
    }
    return out;
}

std::string TOrviEMVList::AsString() { return ListText(); }

void TOrviEMVList::SetAsString(const std::string& text) {
    const std::string s = util::Trim(text);
    // The walk below indexes characters, not bytes: ASCII text as it is,
    // other text decoded once.
    const bool ascii = Ascii(s);
    const std::u32string cps = ascii ? std::u32string() : sys::Utf8ToCodePoints(s);
    const std::size_t total = ascii ? s.size() : cps.size();
    if (total > kMaxBRCode)
        throw EOrviPixException("Texto EMV com " + std::to_string(total) + " caracteres: um BR Code tem no máximo " +
                                std::to_string(kMaxBRCode));
    // The size check comes first so that an oversized text changes nothing. Past this point the
    // old content is gone, and an error in a later element leaves those read before it. The call
    // is virtual: a TOrviBRCode also empties its nested lists and sets its defaults again, which
    // then remain for elements the text lacks.
    Clear();
    if (total <= 1) return;
    auto piece = [&](std::size_t pos, std::size_t n) {
        // substr throws when the start lies beyond the end, so a position past the text yields an
        // empty piece instead.
        if (pos >= total) return std::string();
        return ascii ? s.substr(pos, n) : sys::CodePointsToUtf8(std::u32string_view(cps).substr(pos, n));
    };
    std::size_t pos = 0;
    do {
        int id = 0, len = 0;
        // "-1" would read as a number, and the cast to unsigned below would turn it into a huge
        // id, hence the check for negatives.
        if (!TryInt(piece(pos, 2), id) || id < 0) throw EOrviPixException("String EMV inválida");
        // An unreadable length counts as 0 and so meets the same refusal as "00".
        if (!TryInt(piece(pos + 2, 2), len)) len = 0;
        if (len < 1 || len > 99) throw EOrviPixException("String EMV inválida");
        // Virtual, so in a TOrviBRCode a template element also fills its nested list. A repeated
        // id replaces the earlier value.
        SetValueID(static_cast<unsigned>(id), piece(pos + 4, static_cast<std::size_t>(len)));
        pos += 4 + static_cast<std::size_t>(len);
    } while (pos + 1 < total);
}

// ---- TOrviBRCode ----

TOrviBRCode::TOrviBRCode() { TOrviBRCode::AddDefaultValues(); }

// An absent element and an unreadable one both give 0, which AsString relies on to detect a
// missing field.
int TOrviBRCode::IntOf(unsigned id) const {
    int v = 0;
    return TryInt(GetValueID(id), v) ? v : 0;
}

// With IgnoreErrors set this returns normally, so callers carry on: SetTxId stores the refused id
// and AsString builds a code without the missing fields. Errors thrown directly, such as those of
// SetValueID, ignore the flag.
void TOrviBRCode::DispararErro(const std::string& message) const {
    if (!IgnoreErrors) throw EOrviPixException(message);
}

void TOrviBRCode::SetPayloadFormatIndicator(unsigned char v) { SetValueID(0, TwoDigits(v)); }
void TOrviBRCode::SetPointOfInformationMethod(unsigned char v) { SetValueID(1, TwoDigits(v)); }
void TOrviBRCode::SetMerchantAccountInformationCards(const std::string& v) { SetValueID(14, util::LeftStr(v, 14)); }

void TOrviBRCode::SetMerchantCategoryCode(int v) {
    // 0 is let through because it is the default, stored as "0000"; 1 to 99 are refused.
    if (v != 0 && (v < 100 || v > 9999)) throw EOrviPixException("MCC fora da Faixa, 0100-9999");
    SetValueID(52, PreencheEsquerda(std::to_string(v), 4, '0'));
}

void TOrviBRCode::SetTransactionCurrency(int v) { SetValueID(53, PreencheEsquerda(std::to_string(v), 3, '0')); }

sys::Currency TOrviBRCode::TransactionAmount() const {
    sys::Currency c;
    return sys::Currency::TryFromString(GetValueID(54), c) ? c : sys::Currency();
}

void TOrviBRCode::SetTransactionAmount(sys::Currency v) {
    // Zero or a negative amount becomes an empty text, which removes element 54 from the code.
    SetValueID(54, v > sys::Currency() ? FormatarValorEMV(v.ToDouble()) : std::string());
}

void TOrviBRCode::SetCountryCode(const std::string& v) {
    // Cut or padded to two characters before the upper-casing, so "bra" becomes "BR".
    std::string s = PreencheDireita(v, 2, ' ');
    for (auto& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    SetValueID(58, s);
}

void TOrviBRCode::SetMerchantName(const std::string& v) {
    // The cut counts characters of the trimmed text before accents are removed, so it never splits
    // a multi-byte letter.
    SetValueID(59, SemAcentos(Esquerda(util::Trim(v), 25)));
}

void TOrviBRCode::SetMerchantCity(const std::string& v) {
    SetValueID(60, SemAcentos(Esquerda(util::Trim(v), 15)));
}

void TOrviBRCode::SetPostalCode(const std::string& v) { SetValueID(61, util::OnlyNumbers(v)); }

void TOrviBRCode::SetTxId(const std::string& v) {
    std::string s = util::Trim(v);
    // "***" stands for no TxId and skips VerificarTxId, whose dynamic-code version would refuse
    // its three characters. AddDefaultValues depends on this.
    if (s.empty() || s == "***") {
        additionalData_.SetValueID(5, "***");
        return;
    }
    VerificarTxId(s);
    additionalData_.SetValueID(5, s);
}

void TOrviBRCode::SetCRC16(const std::string& v) { SetValueID(63, PreencheEsquerda(Esquerda(v, 4), 4, '0')); }

// No check here; TOrviPIXQRCodeDinamico overrides it with its length and alphabet rules.
void TOrviBRCode::VerificarTxId(const std::string&) {}

void TOrviBRCode::AddDefaultValues() {
    SetPayloadFormatIndicator(1);
    SetMerchantCategoryCode(0);
    SetTransactionCurrency(986);
    SetCountryCode("BR");
    SetTxId("***");
}

void TOrviBRCode::Clear() {
    TOrviEMVList::Clear();
    merchantAccountInformation_.Clear();
    merchantAccountOtherInformation_.Clear();
    additionalData_.Clear();
    unreservedTemplates_.Clear();
    // A virtual call, so a dynamic code gets its own defaults back too.
    AddDefaultValues();
}

void TOrviBRCode::StoreTemplate(unsigned id, TOrviEMVList& list, const char* gui) {
    // Tested before the gui is added, otherwise an unused template would appear in the code
    // holding nothing but its gui.
    if (list.Empty()) {
        TOrviEMVList::SetValueID(id, "");
        return;
    }
    if (gui) list.SetValueID(0, gui);
    // The base version is called on purpose: the override would parse this text straight back into
    // the list it came from. The whole template must fit in 99 characters. In template 26 the gui
    // takes 4 + 14 = 18 and the header of element 25 another 4, leaving 77 for the URL; a longer
    // one raises here.
    TOrviEMVList::SetValueID(id, list.AsString());
}

std::string TOrviBRCode::GerarTextoComCRC16() {
    // Drops the CRC of an earlier call or of a parsed code, which would otherwise be listed and
    // summed.
    SetValueID(63, "");
    // The CRC covers its own id and length, "6304", so they are added before the calculation. The
    // result is joined by hand because ListText sorts by id and would put 63 ahead of template 80,
    // while the CRC must close the code.
    std::string text = ListText() + "6304";
    std::string crc = CalcularCRC16EMV(text);
    SetValueID(63, crc);
    return text + crc;
}

std::string TOrviBRCode::AsString() {
    const std::string missing = "Campo obrigatório, não informado: ";
    if (PayloadFormatIndicator() == 0) DispararErro(missing + "PayloadFormatIndicator");
    // Tests the text and not the number, since the default "0000" is valid but reads as 0.
    if (GetValueID(52).empty()) DispararErro(missing + "MerchantCategoryCode");
    if (TransactionCurrency() == 0) DispararErro(missing + "TransactionCurrency");
    if (CountryCode().empty()) DispararErro(missing + "CountryCode");
    if (MerchantName().empty()) DispararErro(missing + "MerchantName");
    if (MerchantCity().empty()) DispararErro(missing + "MerchantCity");
    StoreTemplate(26, merchantAccountInformation_, kPixGui);
    StoreTemplate(27, merchantAccountOtherInformation_, kPlaceholderGui);
    StoreTemplate(62, additionalData_, nullptr);
    StoreTemplate(80, unreservedTemplates_, kPlaceholderGui);
    return GerarTextoComCRC16();
}

void TOrviBRCode::SetAsString(const std::string& text) { TOrviEMVList::SetAsString(text); }

// These ids must match the StoreTemplate calls in AsString. An id present in only one of the two
// would be read but not written back, or the reverse.
TOrviEMVList* TOrviBRCode::Template(unsigned id) {
    switch (id) {
        case 26: return &merchantAccountInformation_;
        case 27: return &merchantAccountOtherInformation_;
        case 62: return &additionalData_;
        case 80: return &unreservedTemplates_;
        default: return nullptr;
    }
}

void TOrviBRCode::SetValueID(unsigned AId, const std::string& AValue) {
    TOrviEMVList::SetValueID(AId, AValue);
    // A template set as a whole is kept in its nested list, which AsString
    // writes back: a static code with its key is built this way.
    if (TOrviEMVList* nested = Template(AId)) nested->SetAsString(AValue);
}

// ---- TOrviPIXQRCodeDinamico ----

TOrviPIXQRCodeDinamico::TOrviPIXQRCodeDinamico() { TOrviPIXQRCodeDinamico::AddDefaultValues(); }

// While the base constructor runs, virtual calls do not reach this class, so the constructor here
// calls this again to add element 01.
void TOrviPIXQRCodeDinamico::AddDefaultValues() {
    TOrviBRCode::AddDefaultValues();
    SetPointOfInformationMethod(12);
}

void TOrviPIXQRCodeDinamico::SetURL(const std::string& v) {
    std::string s = util::Trim(v);
    if (s.rfind("https://", 0) == 0) s = s.substr(8);
    merchantAccountInformation_.SetValueID(25, s);
}

void TOrviPIXQRCodeDinamico::VerificarTxId(const std::string& txId) {
    std::string error = ConferirTxId(txId, 35, 26);
    if (!error.empty()) DispararErro(error);
}

std::string TOrviPIXQRCodeDinamico::AsString() {
    if (URL().empty()) DispararErro("Campo obrigatório, não informado: URL");
    return TOrviBRCode::AsString();
}

// ---- free routines ----

std::string ConferirTxId(const std::string& txId, int maxLen, int minLen) {
    const std::string s = util::Trim(txId);
    const int len = static_cast<int>(Caracteres(s));
    if (len < minLen) return "Chave TxId inferior a " + std::to_string(minLen) + " Caracteres";
    if (len > maxLen) return "Chave TxId excede " + std::to_string(maxLen) + " Caracteres";
    // Only unaccented letters and digits pass. The bytes of an accented letter fall outside all
    // three ranges, so it is refused.
    for (char ch : s) {
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!ok) return "Caracteres inválidos no TxId";
    }
    return {};
}

std::string FormatarValorEMV(double amount) {
    return sys::FormatFloat("0.00", amount, sys::InvariantFormatSettings());
}

std::string CalcularCRC16EMV(const std::string& text) {
    // Over the UTF-8 bytes, as payment apps read the code: a code with an
    // accented text must check out there.
    static constexpr auto kTabela = [] {
        // Each entry is the effect of one byte on the register after eight shifts, worked out at
        // compile time. For b = 1, seven shifts turn 0x0100 into 0x8000, and the eighth drops the
        // top bit and leaves 0x1021.
        std::array<std::uint16_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b) {
            auto crc = static_cast<std::uint16_t>(b << 8);
            for (int i = 0; i < 8; ++i)
                crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
            t[b] = crc;
        }
        return t;
    }();
    std::uint16_t crc = 0xFFFF;
    // The register has 16 bits, so its high byte combined with b indexes 0 to 255. The cast drops
    // the bits that the shift pushes above 16. The text "123456789" gives 29B1.
    for (unsigned char b : text) crc = static_cast<std::uint16_t>((crc << 8) ^ kTabela[(crc >> 8) ^ b]);
    static constexpr char kHex[] = "0123456789ABCDEF";
    // One digit per four bits keeps leading zeros, so the result fits the length 04 already
    // written.
    return {kHex[crc >> 12], kHex[(crc >> 8) & 0xF], kHex[(crc >> 4) & 0xF], kHex[crc & 0xF]};
}

}  // namespace boleto
