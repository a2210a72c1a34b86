<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CBorcastFindIp</name>
    <message>
        <source>没有在本电脑发现网卡设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立通信失败（1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立通信失败（2）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可以找到设备，但没有响应主机的询问。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备返回了不可识别的认证。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgAbout</name>
    <message>
        <source>软件信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velkor Nav：无线U盘管理客户端。添加设备，浏览、上传和下载文件，查看设备属性，更新设备固件，同步文件夹。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸣谢</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;感谢广大用户！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接一切，一切互联。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于..</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFav</name>
    <message>
        <source>添加快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFileInfo</name>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgNewFolder</name>
    <message>
        <source>新建一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹名字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgRename</name>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFileShow</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;将当前的路径添加为快捷方式&lt;/p&gt;&lt;p&gt;会显示在右面&lt;span style=&quot; font-weight:600;&quot;&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;添加一个文件到当前&lt;/p&gt;&lt;p&gt;文件夹内&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一级路径&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目录下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 设备的参数。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;强制&lt;/span&gt;重启Velkor Nav设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>欢迎使用。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNC U盘加工时 可传输新程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载，然后打开目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴到此处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此文件属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个设备的属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开下载目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回上一级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传一个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建当前位置快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降序</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLeftDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按设备名字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按添加时日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐藏U码或IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无线设备(%1台)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式(%1条)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式化CF卡</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要删除设备吗？
其对应的所有快捷方式也会被删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备选择错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式重命名失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUdiskType</name>
    <message>
        <source>普通无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>便携无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS232网络文件服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>专业版无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无线CF卡(2G版本)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特种无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特种无线U盘1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特种无线U盘2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知的设备</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velkor Nav v0.9d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清空设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷工具栏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组网</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级最新软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备与快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要删除 *所有* 设备与快捷方式吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要清空所有快捷方式吗？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QBroDlg</name>
    <message>
        <source>同步测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前固定IP设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置监视目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除操作记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
