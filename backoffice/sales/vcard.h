#pragma once
// The vCard writer: an in-memory address book (TvCard holding TvContact
// items) written as vCard 2.1, 3.0 or 4.0 text, UTF-8 without a byte-order
// mark, CR LF line ends, one card after the other. It only writes.
#include <platform/sys/datetime.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace backoffice::sales {

enum class TvCardVersion { vvNone, vv21, vv30, vv40 };
enum class TvPhoneType { ptText, ptVoice, ptFax, ptCell, ptVideo, ptPager, ptTextPhone };
using TvPhoneTypes = std::set<TvPhoneType>;
enum class TvFieldType { ftHome, ftWork, ftOther };
enum class TvFileEncoding { feExternalURL, feInternalBase64 };
enum class TvImageType { itGIF, itJPEG, itPNG };

struct TvEmail {
    std::string EmailAddress;
    TvFieldType EmailType = TvFieldType::ftHome;
    bool Preferred = false;
};

struct TvPhone {
    std::string PhoneNumber;
    TvPhoneTypes PhoneType;
    bool Preferred = false;
    TvFieldType FieldType = TvFieldType::ftHome;  // kept, not written
};

struct TvAddress {
    std::string POBox, Number, Street, City, Region, PostCode, Country;
    TvFieldType AddressType = TvFieldType::ftHome;
    std::vector<std::string> MailingLabel;
    bool Preferred = false;
};

struct TvGeoLocation {
    double Latitude = 0, Longitude = 0;  // 0: not set
};

struct TvSocialItem {
    std::string Service, User, URI;
};

class TvContact {
public:
    std::string ID;
    std::string FirstName, LastName, MiddleName, NamePrefix, NameSuffix;
    std::string FullName, NickName, Company, JobTitle, Profession;
    std::string WebsiteURL, Source, TimeZone, SortString;
    platform::sys::TDateTime BirthDay = 0, Updated = 0;  // 0: not set
    std::vector<TvEmail> Emails;
    std::vector<TvPhone> PhoneNumbers;
    std::vector<TvAddress> Addresses;
    TvCardVersion vCardVersion = TvCardVersion::vv30;
    std::vector<std::string> Categories, Note;
    TvGeoLocation GeoLocation;
    std::vector<TvSocialItem> SocialProfile;
    TvFileEncoding PhotoEncoding = TvFileEncoding::feInternalBase64;
    TvImageType PhotoType = TvImageType::itJPEG;
    std::string PhotoURL, ProdID;  // kept and copied, not written

    // The picture's bytes in their own format; its kind becomes PhotoType.
    void SetPhoto(std::string bytes, TvImageType kind);
    const std::string& Photo() const { return photo_; }
    bool HasPhoto() const { return !photo_.empty(); }
    // Copies everything but SocialProfile.
    void Assign(const TvContact& other);

private:
    std::string photo_;
};

class TvCard {
public:
    std::vector<TvContact> vContacts;
    std::string ProdID;  // written into every card when set

    // The text of one card: its lines joined by CR LF, without a last one.
    // REV is `Updated`, or `agora` (the current time when 0), in UTC.
    std::string CardText(const TvContact& c, platform::sys::TDateTime agora = 0) const;
    // Every card followed by CR LF.
    std::string Text(platform::sys::TDateTime agora = 0) const;
    void SaveToStream(std::ostream& out) const;
    // Replaces the file; the whole text is built first, so a failure leaves
    // no half-written file behind (platform::sys::Exception).
    void SaveToFile(const std::string& fileName) const;
};

// Standard Base64 (RFC 4648, "=" padding).
std::string Base64(const std::string& bytes);

}  // namespace backoffice::sales
