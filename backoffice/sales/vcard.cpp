/*
 * Turns contacts held in memory into vCard text and writes that text to a stream or a file.
 * CardText collects one card as a list of lines, choosing spellings by the contact's own version,
 * and joins them; Text strings the cards together, and both save methods write what Text returns.
 * The small helpers clean, escape or encode a value before it reaches a line, and the order in
 * which lines are pushed is the order of the properties in the output. Writing doesn't change the
 * contacts, so a second run differs at most in REV.
 */
#include "backoffice/sales/vcard.h"

#include <platform/sys/error.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace backoffice::sales {

namespace {

using V = TvCardVersion;

// A value is one line: a CR or LF typed into a register must not end the
// line and start another property (or another card).
std::string Linha(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

// Flattens the line breaks first, then puts a backslash before each comma, because a bare comma
// can be read as a list separator: "Silva, Ana" becomes "Silva\, Ana".
std::string Virgulas(const std::string& s) {
    std::string r;
    for (char c : Linha(s)) {
        if (c == ',') r += '\\';
        r += c;
    }
    return r;
}

// Text made up of blanks alone gives an empty string, which is how CardText tells that a full name
// is missing.
std::string Aparado(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Only "=", CR and LF are encoded.
std::string QuotedPrintable(const std::vector<std::string>& linhas) {
    // The line breaks are added before encoding, so they come out as text and the value stays on
    // one physical line: the single line "a=b" gives "a=3Db=0D=0A".
    std::string texto;
    for (const auto& l : linhas) texto += l + "\r\n";
    std::string r;
    for (char c : texto) {
        if (c == '=') r += "=3D";
        else if (c == '\r') r += "=0D";
        else if (c == '\n') r += "=0A";
        else r += c;
    }
    return r;
}

// Version 2.1 takes the bare word as a parameter, while the others need it behind TYPE=.
std::string Preferido(V v, bool pref) {
    if (!pref) return {};
    return v == V::vv21 ? ";PREF" : ";TYPE=PREF";
}

// ftOther has no word: the parameter is left out rather than written empty,
// but a card without a version says OTHER.
std::string Tipo(V v, TvFieldType t) {
    const char* palavra = t == TvFieldType::ftWork ? "WORK" : t == TvFieldType::ftHome ? "HOME" : "";
    if (v == V::vvNone && t == TvFieldType::ftOther) palavra = "OTHER";
    if (!*palavra) return {};
    return (v == V::vv21 ? ";" : ";TYPE=") + std::string(palavra);
}

std::string Numero(double d) {
    char buf[64];
    // The decimal sign printed here follows the C locale. A comma has to become a point, since the
    // 4.0 GEO value uses the comma to part latitude from longitude.
    std::snprintf(buf, sizeof buf, "%.15g", d);
    std::string s = buf;
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

std::string Dois(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

std::string Rev(platform::sys::TDateTime t) {
    // A TDateTime counts days, so the offset in minutes is divided by 1440. With an offset of -180
    // the subtraction adds 0.125 day: 22:00 becomes 01:00 of the next day, which is why the date
    // is decoded after the shift and not before.
    const platform::sys::TDateTime utc = t - platform::sys::LocalUtcOffsetMinutes(t) / 1440.0;
    int a, m, d, h, n, s, ms;
    platform::sys::DecodeDate(utc, a, m, d);
    platform::sys::DecodeTime(utc, h, n, s, ms);
    return std::to_string(a) + "-" + Dois(m) + "-" + Dois(d) + "T" + Dois(h) + ":" + Dois(n) + ":" + Dois(s) + "Z";
}

std::string Categoria(const std::string& c) {
    // Categories are joined by commas, so one that holds a space, comma or quote is wrapped in
    // quotes with its inner quotes doubled: Sul "A" becomes "Sul ""A""".
    if (c.find_first_of(" ,\"") == std::string::npos) return c;
    std::string r = "\"";
    for (char ch : c) {
        if (ch == '"') r += '"';
        r += ch;
    }
    return r + "\"";
}

}  // namespace

void TvContact::SetPhoto(std::string bytes, TvImageType kind) {
    photo_ = std::move(bytes);
    PhotoType = kind;
}

void TvContact::Assign(const TvContact& other) {
    // The list is moved aside before the whole-object copy overwrites it and put back after. A
    // field added to TvContact is therefore copied without any change here.
    auto social = std::move(SocialProfile);
    *this = other;
    SocialProfile = std::move(social);
}

std::string Base64(const std::string& bytes) {
    static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four groups of six. The casts to unsigned char matter:
    // where char is signed, a byte above 127 would otherwise spread its sign bits over the other
    // groups.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        r += k[(v >> 18) & 63];
        r += k[(v >> 12) & 63];
        r += k[(v >> 6) & 63];
        r += k[v & 63];
    }
    // One or two bytes are left over. "M" (77) gives the groups 19 and 16, hence "TQ=="; with a
    // second byte the third group is real and just one "=" is needed, as in "Ma", which gives
    // "TWE=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        r += k[(v >> 18) & 63];
        r += k[(v >> 12) & 63];
        r += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
        r += '=';
    }
    return r;
}

std::string TvCard::CardText(const TvContact& c, platform::sys::TDateTime agora) const {
    const V v = c.vCardVersion;
    std::vector<std::string> l;
    // Optional properties go through this helper, so an empty field leaves no line at all. Those
    // pushed directly, such as N, FN and REV, are written even when their value is empty.
    auto seTem = [&l](const char* nome, const std::string& valor) {
        if (!valor.empty()) l.push_back(nome + valor);
    };
    l.push_back("BEGIN:VCARD");
    if (v == V::vv21) l.push_back("VERSION:2.1");
    if (v == V::vv30) l.push_back("VERSION:3.0");
    if (v == V::vv40) l.push_back("VERSION:4.0");
    // Version 4.0 carries the sort text as a parameter of N; the other versions get a SORT-STRING
    // line of their own further down.
    std::string n = "N";
    if (v == V::vv40 && !c.SortString.empty()) n += ";SORT-STRING=" + Linha(c.SortString);
    l.push_back(n + ":" + Linha(c.FirstName) + ";" + Linha(c.LastName) + ";" + Linha(c.MiddleName) + ";" +
                Linha(c.NamePrefix) + ";" + Linha(c.NameSuffix));
    // A blank full name falls back to the two name fields with a space between them. The trimmed
    // copy serves for the test alone; the name is written with the blanks it has.
    l.push_back("FN:" + Virgulas(!Aparado(c.FullName).empty() ? c.FullName : c.FirstName + " " + c.LastName));
    seTem("UID:", Linha(c.ID));
    seTem("NICKNAME:", Linha(c.NickName));
    seTem("ORG:", Virgulas(c.Company));
    seTem("TITLE:", Virgulas(c.JobTitle));
    seTem("ROLE:", Virgulas(c.Profession));
    seTem("URL;WORK:", Linha(c.WebsiteURL));
    seTem("SOURCE:", Virgulas(c.Source));
    seTem("TZ:", Linha(c.TimeZone));
    if (c.BirthDay != 0) {
        int a, m, d;
        platform::sys::DecodeDate(c.BirthDay, a, m, d);
        char b[16];
        std::snprintf(b, sizeof b, "%04d%02d%02d", a, m, d);
        l.push_back(std::string("BDAY:") + b);
    }
    // The contact's own date wins, then the caller's, then the clock. Passing `agora` gives
    // repeatable output for contacts without a date.
    l.push_back("REV:" + Rev(c.Updated != 0 ? c.Updated : agora != 0 ? agora : platform::sys::Now()));
    seTem("PRODID:", Linha(ProdID));
    if (!c.Categories.empty()) {
        std::string cat;
        for (const auto& s : c.Categories) cat += (cat.empty() ? "" : ",") + Categoria(Linha(s));
        l.push_back("CATEGORIES:" + cat);
    }
    // A note whose lines are all empty counts as no note. Once one line has text, the empty ones
    // are written too, which keeps the spacing.
    bool nota = false;
    for (const auto& s : c.Note) nota = nota || !s.empty();
    if (nota) {
        if (v == V::vv21) {
            l.push_back("NOTE;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable(c.Note));
        } else {
            std::string t;
            // The break is written as a backslash and the letter n, two characters, so the
            // property stays on one line.
            for (const auto& s : c.Note) t += Linha(s) + "\\n";
            l.push_back("NOTE:" + t);
        }
    }
    if (c.GeoLocation.Latitude != 0 && c.GeoLocation.Longitude != 0) {
        const std::string la = Numero(c.GeoLocation.Latitude), lo = Numero(c.GeoLocation.Longitude);
        // The same point is "geo:-23.5,-46.6" in version 4.0 and "-23.5;-46.6" in the others.
        l.push_back(v == V::vv40 ? "GEO:geo:" + la + "," + lo : "GEO:" + la + ";" + lo);
    }
    if (v != V::vv40) seTem("SORT-STRING:", Linha(c.SortString.empty() ? c.FullName : c.SortString));
    for (const auto& a : c.Addresses) {
        std::string linha = "ADR" + Preferido(v, a.Preferred) + Tipo(v, a.AddressType);
        // In version 4.0 the mailing label travels inside the ADR line as a parameter, so it must
        // be added before the colon that opens the value. The other versions get a separate LABEL
        // line after the address.
        if (v == V::vv40 && !a.MailingLabel.empty()) {
            linha += ";LABEL=\"";
            for (const auto& s : a.MailingLabel) linha += Linha(s) + "\\n";
            linha += "\"";
        }
        linha += ":" + Linha(a.POBox) + ";" + Linha(a.Number) + ";" + Linha(a.Street) + ";" + Linha(a.City) + ";" +
                 Linha(a.Region) + ";" + Linha(a.PostCode) + ";" + Linha(a.Country);
        l.push_back(linha);
        if (v != V::vv40 && !a.MailingLabel.empty())
            l.push_back("LABEL;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable(a.MailingLabel));
    }
    // The words come out in the order of this table, whatever order the types were added in.
    static const std::pair<TvPhoneType, const char*> kTipos[] = {
        {TvPhoneType::ptText, "TEXT"},   {TvPhoneType::ptVoice, "VOICE"}, {TvPhoneType::ptFax, "FAX"},
        {TvPhoneType::ptCell, "CELL"},   {TvPhoneType::ptVideo, "VIDEO"}, {TvPhoneType::ptPager, "PAGER"},
        {TvPhoneType::ptTextPhone, "TEXTPHONE"}};
    for (const auto& p : c.PhoneNumbers) {
        std::string tipos;
        for (const auto& [t, nome] : kTipos)
            if (p.PhoneType.count(t)) tipos += (tipos.empty() ? "" : ",") + std::string(nome);
        // The prefix is added once, after the words are joined: a voice and mobile phone in 3.0
        // gives ";TYPE=VOICE,CELL". With no type the parameter is left out.
        if (!tipos.empty()) tipos = (v == V::vv21 ? ";" : ";TYPE=") + tipos;
        l.push_back("TEL" + tipos + Preferido(v, p.Preferred) + ":" + Linha(p.PhoneNumber));
    }
    for (const auto& e : c.Emails)
        l.push_back(std::string(v == V::vv21 ? "EMAIL;INTERNET" : "EMAIL;TYPE=INTERNET") + Preferido(v, e.Preferred) +
                    Tipo(v, e.EmailType) + ":" + Linha(e.EmailAddress));
    for (const auto& s : c.SocialProfile)
        l.push_back("X-SOCIALPROFILE;type=" + Linha(s.Service) + ";x-user=" + Linha(s.User) + ":" + Linha(s.URI));
    // An external photo has no URL the writer keeps: only embedded pictures are written.
    if (c.HasPhoto() && c.PhotoEncoding == TvFileEncoding::feInternalBase64) {
        const char* tipo = c.PhotoType == TvImageType::itGIF ? "GIF" : c.PhotoType == TvImageType::itPNG ? "PNG" : "JPEG";
        l.push_back(std::string(v == V::vv30 ? "PHOTO;ENCODING=b;TYPE=" : "PHOTO;ENCODING=BASE64;TYPE=") + tipo + ":");
        const std::string b = Base64(c.Photo());
        // The property line ends at its colon and the data follows on continuation lines. The
        // leading space marks them as part of PHOTO, and with 74 characters of data each line
        // stays within 75.
        for (std::size_t i = 0; i < b.size(); i += 74) l.push_back(" " + b.substr(i, 74));
    }
    l.push_back("END:VCARD");
    std::string r;
    // The break goes before each line but the first, so the card ends without one and Text adds
    // the last.
    for (std::size_t i = 0; i < l.size(); ++i) r += (i ? "\r\n" : "") + l[i];
    return r;
}

std::string TvCard::Text(platform::sys::TDateTime agora) const {
    std::string r;
    for (const auto& c : vContacts) r += CardText(c, agora) + "\r\n";
    return r;
}

void TvCard::SaveToStream(std::ostream& out) const { out << Text(); }

void TvCard::SaveToFile(const std::string& fileName) const {
    const std::string texto = Text();
    // Binary mode keeps the CR LF pairs as they are; text mode on Windows would write a second CR
    // before each LF.
    std::ofstream f(fileName, std::ios::binary | std::ios::trunc);
    if (!f) throw platform::sys::Exception("Não foi possível criar o arquivo \"" + fileName + "\": " + std::strerror(errno));
    f << texto;
    // Closing flushes what is still buffered, so a full disk may show up only here. The stream is
    // tested after the close for that reason.
    f.close();
    if (!f) throw platform::sys::Exception("Erro ao gravar o arquivo \"" + fileName + "\"");
}

}  // namespace backoffice::sales
