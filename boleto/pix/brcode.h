#pragma once
// PIX BR Code payload (EMV QR Code, merchant-presented mode, as profiled for
// PIX): identifier-length-value elements, nested templates 26/27/62/80 and the
// closing CRC-16 element 63.
#include <map>
#include <string>

#include <platform/sys/currency.h>
#include <platform/sys/error.h>

namespace boleto {

class EOrviPixException : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

// One element. V keeps at most 99 characters.
class TOrviTLV {
public:
    unsigned char T = 0;
    const std::string& V() const { return v_; }
    void SetV(const std::string& v);
    unsigned char L() const;
    // "TTLLV"; writing parses and raises "String TLV inválida" on a bad text.
    std::string AsString() const;
    void SetAsString(const std::string& text);
    void Clear();

private:
    std::string v_;
};

// Elements keyed by their identifier 0..99, written in ascending order.
class TOrviEMVList {
public:
    virtual ~TOrviEMVList() = default;
    std::string GetValueID(unsigned AId) const;
    // An empty value removes the element.
    virtual void SetValueID(unsigned AId, const std::string& AValue);
    bool Empty() const { return items_.empty(); }
    virtual void Clear() { items_.clear(); }
    virtual std::string AsString();
    // Text over 512 characters (the most a BR Code has) is refused, leaving
    // the list as it was.
    virtual void SetAsString(const std::string& text);

protected:
    std::string ListText() const;

private:
    std::map<unsigned, std::string> items_;
};

class TOrviBRCode : public TOrviEMVList {
public:
    TOrviBRCode();

    bool IgnoreErrors = false;

    int PayloadFormatIndicator() const { return IntOf(0); }
    void SetPayloadFormatIndicator(unsigned char v);
    int PointOfInformationMethod() const { return IntOf(1); }
    void SetPointOfInformationMethod(unsigned char v);
    std::string MerchantAccountInformationCards() const { return GetValueID(14); }
    void SetMerchantAccountInformationCards(const std::string& v);
    int MerchantCategoryCode() const { return IntOf(52); }
    void SetMerchantCategoryCode(int v);
    int TransactionCurrency() const { return IntOf(53); }
    void SetTransactionCurrency(int v);
    platform::sys::Currency TransactionAmount() const;
    void SetTransactionAmount(platform::sys::Currency v);
    std::string CountryCode() const { return GetValueID(58); }
    void SetCountryCode(const std::string& v);
    std::string MerchantName() const { return GetValueID(59); }
    void SetMerchantName(const std::string& v);
    std::string MerchantCity() const { return GetValueID(60); }
    void SetMerchantCity(const std::string& v);
    std::string PostalCode() const { return GetValueID(61); }
    void SetPostalCode(const std::string& v);
    std::string TxId() const { return additionalData_.GetValueID(5); }
    void SetTxId(const std::string& v);
    std::string CRC16() const { return GetValueID(63); }
    void SetCRC16(const std::string& v);

    void Clear() override;
    // Templates 26, 27, 62 and 80 set as a whole fill their nested lists
    // (their value must be an element list).
    void SetValueID(unsigned AId, const std::string& AValue) override;
    // Builds the payload (validating mandatory fields) with its CRC.
    std::string AsString() override;
    void SetAsString(const std::string& text) override;

protected:
    virtual void VerificarTxId(const std::string& txId);
    virtual void AddDefaultValues();
    void DispararErro(const std::string& message) const;
    std::string GerarTextoComCRC16();

    TOrviEMVList merchantAccountInformation_;       // 26
    TOrviEMVList merchantAccountOtherInformation_;  // 27
    TOrviEMVList additionalData_;                   // 62
    TOrviEMVList unreservedTemplates_;              // 80

private:
    int IntOf(unsigned id) const;
    TOrviEMVList* Template(unsigned id);
    void StoreTemplate(unsigned id, TOrviEMVList& list, const char* gui);
};

// Dynamic QR code: template 26 points at a location URL.
class TOrviPIXQRCodeDinamico : public TOrviBRCode {
public:
    TOrviPIXQRCodeDinamico();
    std::string URL() const { return merchantAccountInformation_.GetValueID(25); }
    // Trimmed; a leading "https://" is dropped.
    void SetURL(const std::string& v);
    std::string AsString() override;

protected:
    void VerificarTxId(const std::string& txId) override;
    void AddDefaultValues() override;
};

// Empty text when the TxId is acceptable, else the reason.
std::string ConferirTxId(const std::string& txId, int maxLen, int minLen);
// "0.00" with "." as the decimal point: 1234.5 -> "1234.50".
std::string FormatarValorEMV(double amount);
// CRC-16/CCITT-FALSE of the text's UTF-8 bytes as 4 upper-case hex digits.
std::string CalcularCRC16EMV(const std::string& text);

}  // namespace boleto
